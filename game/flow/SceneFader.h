#pragma once
// SceneFader: the one full-screen white veil that hides scene changes. It
// lives on its own object "Fade Scene", made on first use and kept across
// scene loads, and draws a white texture stretched over the screen in the
// overlay, above the scene and every widget. Its opacity moves 3 per second
// of game time in each overlay pass (so a whole fade takes 1/6 s with the
// engine's two passes a frame) and is held at either end; between fades the
// veil stays drawn, clear or fully white.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <memory>

namespace dm {

class Texture;

class SceneFader : public Behaviour {
public:
    static constexpr float kRate = 3.0f;  // opacity per second

    static void Describe(Reflect<SceneFader>& r);

    // The fader, made on an object "Fade Scene" when there is none (or it was destroyed).
    static SceneFader* Instance();
    // Fully white at once, then clear over 1/6 s (two overlay passes a frame).
    static void FadeFromWhite();
    // Clear at once, then fully white over 1/6 s.
    static void FadeToWhite();

    const Color& fadeColor() const { return fadeColor_; }
    float fadeDirection() const { return fadeDirection_; }
    const std::shared_ptr<Texture>& fadeTexture() const { return fadeTexture_; }

    void OnGUI() override;

private:
    void BeginFade(float startAlpha, float direction);

    std::shared_ptr<Texture> fadeTexture_;
    Color fadeColor_{0.0f, 0.0f, 0.0f, 0.0f};
    float fadeDirection_ = 0.0f;

    static Ref<SceneFader> instance_;
};

}  // namespace dm
