/*
 * Ties a target object's active state to the visibility of this object's renderer. Start sets up
 * the link and the first state; after that the two visibility callbacks switch the target and
 * refresh the name.
 */
#include "game/display/OffscreenDeactivator.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace dm {

Ref<Transform> OffscreenDeactivator::visibleRoot_;

void OffscreenDeactivator::Describe(Reflect<OffscreenDeactivator>& r) {
    r.Field("switchTarget", &OffscreenDeactivator::switchTarget);
}

bool OffscreenDeactivator::RendererVisible() const {
    const Renderer* r = GetComponent<Renderer>();
    return r && r->isVisible();
}

void OffscreenDeactivator::Rename() {
    gameObject()->SetName((RendererVisible() ? "( 0 0 )   " : "( -  - )   ") + baseName_);
}

void OffscreenDeactivator::Start() {
    baseName_ = gameObject()->name();
    // The root is shared by all instances and made again if the earlier one has been destroyed.
    if (!visibleRoot_) visibleRoot_ = GameObject::Create("Visible Root")->transform();
    // The parent must be read before SetParent below, or the fallback target would be the shared
    // root.
    if (!switchTarget)
        if (Transform* parent = transform()->parent()) switchTarget = parent->gameObject();
    transform()->SetParent(visibleRoot_.Get(), true);
    if (!RendererVisible())
        if (GameObject* target = switchTarget.Get()) target->SetActive(false);
    Rename();
}

void OffscreenDeactivator::OnBecameVisible() {
    if (GameObject* target = switchTarget.Get()) target->SetActive(true);
    Rename();
}

void OffscreenDeactivator::OnBecameInvisible() {
    if (GameObject* target = switchTarget.Get()) target->SetActive(false);
    Rename();
}

}  // namespace dm
