#pragma once
// TweenAlpha: tweens the alpha of what its object shows: a panel's alpha
// when the object carries a panel, otherwise the alpha of the colour that
// TweenColor would drive (a widget, a sprite renderer, ...).
#include "engine/ui/TweenColor.h"
#include "engine/ui/UITweener.h"

namespace dm {

class UIPanel;

class TweenAlpha : public UITweener {
public:
    static void Describe(Reflect<TweenAlpha>& r);

    float from = 1.0f;
    float to = 1.0f;

    // The shown alpha as it is now (1 without a target).
    float value() const;
    void SetValue(float a);

    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool finished) override;

private:
    Ref<UIPanel> panel_;
    TweenColor::Target target_;
};

}  // namespace dm
