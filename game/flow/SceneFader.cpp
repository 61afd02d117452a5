#include "game/flow/SceneFader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

namespace dm {

Ref<SceneFader> SceneFader::instance_;

void SceneFader::Describe(Reflect<SceneFader>& /*r*/) {}

SceneFader* SceneFader::Instance() {
    if (!instance_) instance_ = GameObject::Create("Fade Scene")->AddComponent<SceneFader>();
    return instance_.Get();
}

void SceneFader::FadeFromWhite() { Instance()->BeginFade(1.0f, -1.0f); }

void SceneFader::FadeToWhite() { Instance()->BeginFade(0.0f, 1.0f); }

void SceneFader::BeginFade(float startAlpha, float direction) {
    DontDestroyOnLoad(gameObject());
    fadeColor_ = Color(1.0f, 1.0f, 1.0f, startAlpha);
    fadeDirection_ = direction;
    if (!fadeTexture_) fadeTexture_ = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
}

void SceneFader::OnGUI() {
    // Every overlay pass moves the veil, the layout pass as well as the
    // drawing one: with the engine's two passes a frame a fade is done in
    // 1/6 s, well inside the loader's 0.3 s waits, so the old scene goes and
    // the new one comes in under full white.
    fadeColor_.a = std::clamp(fadeColor_.a + fadeDirection_ * kRate * Time::deltaTime(), 0.0f, 1.0f);
    Gui::SetColor(fadeColor_);
    Gui::DrawTexture({0.0f, 0.0f, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())},
                     fadeTexture_);
}

}  // namespace dm
