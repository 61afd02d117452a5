/*
 * Wraps the toolkit's tweeners in static calls that need no TweenHelper instance. Each call lets
 * the matching tweener class begin the tween with its duration and target, then passes the result
 * through Finish, which stores the remaining settings; TweenAlphaToLinear reaches it by way of
 * TweenAlphaTo.
 */
#include "game/display/TweenHelper.h"

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"

namespace dm {
namespace {

// The settings every helper call leaves on its tweener.
template <typename T>
T* Finish(T* tw, UITweener::Method method, UITweener::Style style, float delay) {
    // A null tweener is passed on as null, so callers must test the result before using it.
    if (!tw) return nullptr;
    // These are written after Begin on each call, so a reused tweener keeps no method, style or
    // delay from its previous use.
    tw->method = method;
    tw->style = style;
    tw->ignoreTimeScale = false;
    tw->delay = delay;
    return tw;
}

}  // namespace

void TweenHelper::Describe(Reflect<TweenHelper>&) {}

TweenColor* TweenHelper::TweenColorTo(GameObject* go, float duration, const Color& color, Method method, Style style,
                                      float delay) {
    return Finish(TweenColor::Begin(go, duration, color), method, style, delay);
}

TweenAlpha* TweenHelper::TweenAlphaTo(GameObject* go, float duration, float alpha, Method method, Style style,
                                      float delay) {
    return Finish(TweenAlpha::Begin(go, duration, alpha), method, style, delay);
}

TweenAlpha* TweenHelper::TweenAlphaToLinear(GameObject* go, float duration, float alpha, float delay) {
    // Fixes the easing to linear and the style to a single run, leaving only the delay to choose.
    return TweenAlphaTo(go, duration, alpha, Method::Linear, Style::Once, delay);
}

TweenPosition* TweenHelper::TweenPositionTo(GameObject* go, float duration, const glm::vec3& position, Method method,
                                            Style style, float delay) {
    return Finish(TweenPosition::Begin(go, duration, position), method, style, delay);
}

TweenScale* TweenHelper::TweenScaleTo(GameObject* go, float duration, const glm::vec3& scale, Method method,
                                      Style style, float delay) {
    return Finish(TweenScale::Begin(go, duration, scale), method, style, delay);
}

TweenRotation* TweenHelper::TweenRotationTo(GameObject* go, float duration, const glm::quat& rotation, Method method,
                                            Style style, float delay) {
    return Finish(TweenRotation::Begin(go, duration, rotation), method, style, delay);
}

}  // namespace dm
