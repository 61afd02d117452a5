#pragma once
// TweenColor: tweens the colour of what its object shows, found on the
// object in this order: a widget, a sprite renderer, a text mesh, a mesh
// renderer. On an object with none of these it does nothing.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweener.h"

namespace dm {

class TweenColor : public UITweener {
public:
    static void Describe(Reflect<TweenColor>& r);

    Color from = Color::white();
    Color to = Color::white();

    // The shown colour as it is now (white without a target).
    Color value() const;
    void SetValue(const Color& c);

    static TweenColor* Begin(GameObject* go, float duration, const Color& color);

    // The colour shown by an object, and setting it; false when it shows none.
    static bool ReadColor(const GameObject* go, Color& out);
    static bool WriteColor(GameObject* go, const Color& c);

    // The component whose colour an object shows, remembered between frames.
    struct Target {
        Ref<Component> component;
        int kind = 0;  // 1 widget, 2 sprite renderer, 3 text mesh, 4 mesh renderer
        bool Find(const GameObject* go);
        bool Read(Color& out) const;
        bool Write(const Color& c) const;
    };

protected:
    void OnUpdate(float factor, bool finished) override;

private:
    Target target_;
};

}  // namespace dm
