/*
 * Blends a colour and writes it to whichever component displays it. Target hides the differences
 * between the four component types: Find picks one and records its kind, then Read and Write use
 * the kind to cast. The tween keeps one Target across frames, while the static helpers search
 * afresh on each call.
 */
#include "engine/ui/TweenColor.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIWidget.h"

namespace dm {

void TweenColor::Describe(Reflect<TweenColor>& r) {
    r.Base<UITweener>();
    r.Field("from", &TweenColor::from);
    r.Field("to", &TweenColor::to);
}

// A live component ends the search at once. Otherwise all types are tried again, so an object that
// had none is searched on every call until one appears. `go` must not be null.
bool TweenColor::Target::Find(const GameObject* go) {
    if (component.Get()) return true;
    kind = 0;
    Component* c = nullptr;
    if ((c = go->GetComponent<UIWidget>())) kind = 1;
    else if ((c = go->GetComponent<SpriteRenderer>())) kind = 2;
    else if ((c = go->GetComponent<TextMesh>())) kind = 3;
    else if ((c = go->GetComponent<MeshRenderer>())) kind = 4;
    component = Ref<Component>(c);
    return c != nullptr;
}

bool TweenColor::Target::Read(Color& out) const {
    Component* c = component.Get();
    if (!c) return false;
    switch (kind) {
        // The cast relies on `kind` having been set together with `component` in Find; change both
        // or neither.
        case 1: out = static_cast<UIWidget*>(c)->color(); return true;
        case 2: out = static_cast<SpriteRenderer*>(c)->color(); return true;
        case 3: out = static_cast<TextMesh*>(c)->color(); return true;
        case 4: out = static_cast<MeshRenderer*>(c)->color(); return true;
        default: return false;
    }
}

bool TweenColor::Target::Write(const Color& col) const {
    Component* c = component.Get();
    if (!c) return false;
    switch (kind) {
        case 1: static_cast<UIWidget*>(c)->SetColor(col); return true;
        case 2: static_cast<SpriteRenderer*>(c)->SetColor(col); return true;
        case 3: static_cast<TextMesh*>(c)->SetColor(col); return true;
        case 4: static_cast<MeshRenderer*>(c)->SetColor(col); return true;
        default: return false;
    }
}

bool TweenColor::ReadColor(const GameObject* go, Color& out) {
    Target t;
    // Find must succeed before Read; on failure `out` is left untouched, which is how value()
    // keeps its white default.
    return t.Find(go) && t.Read(out);
}

bool TweenColor::WriteColor(GameObject* go, const Color& c) {
    Target t;
    return t.Find(go) && t.Write(c);
}

Color TweenColor::value() const {
    Color c = Color::white();
    ReadColor(gameObject(), c);
    return c;
}

void TweenColor::SetValue(const Color& c) {
    if (target_.Find(gameObject())) target_.Write(c);
}

void TweenColor::OnUpdate(float factor, bool) { SetValue(Color::Lerp(from, to, factor)); }

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& color) {
    TweenColor* t = UITweener::Begin<TweenColor>(go, duration);
    if (!t) return nullptr;
    // The start is read from the object, so restarting halfway continues from the colour shown
    // then.
    t->from = t->value();
    t->to = color;
    t->JumpIfInstant();
    return t;
}

}  // namespace dm
