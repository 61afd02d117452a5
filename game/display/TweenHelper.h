#pragma once
// TweenHelper: starts one widget-toolkit tween on an object in one call:
// colour, alpha, position, scale or rotation, from the value the object has
// now to a target, with a duration, an easing method, a play style and a
// delay. The object's tweener of that kind in tween group 0 is reused (a
// second call restarts it from where the object stands); a duration of 0
// or less puts the target on at once and leaves the tweener disabled, with
// method, style and delay still stored. Tweens follow the game's time scale.
// Each call returns the tweener (null for a null object).
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UITweener.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dm {

class GameObject;
class TweenAlpha;
class TweenColor;
class TweenPosition;
class TweenRotation;
class TweenScale;

class TweenHelper : public Behaviour {
public:
    using Method = UITweener::Method;
    using Style = UITweener::Style;

    static void Describe(Reflect<TweenHelper>& r);

    static TweenColor* TweenColorTo(GameObject* go, float duration, const Color& color, Method method, Style style,
                                    float delay);
    static TweenAlpha* TweenAlphaTo(GameObject* go, float duration, float alpha, Method method, Style style,
                                    float delay);
    static TweenAlpha* TweenAlphaToLinear(GameObject* go, float duration, float alpha, float delay);
    static TweenPosition* TweenPositionTo(GameObject* go, float duration, const glm::vec3& position, Method method,
                                          Style style, float delay);
    static TweenScale* TweenScaleTo(GameObject* go, float duration, const glm::vec3& scale, Method method, Style style,
                                    float delay);
    static TweenRotation* TweenRotationTo(GameObject* go, float duration, const glm::quat& rotation, Method method,
                                          Style style, float delay);
};

}  // namespace dm
