#pragma once
// Parts that the tests of the two carriers (the number board and the
// skateboard) hang on their boards: a wheel that spins while enabled, an
// alpha tween that the rides reset and play, and the start times of a clip.
#include "engine/audio/RecordingSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"

#include <string>
#include <vector>

namespace dm::test {

inline TweenRotation* AddWheelSpin(Transform* board) {
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(board, false);
    auto* spin = wheel->AddComponent<TweenRotation>();
    spin->to = {0.0f, 0.0f, -360.0f};
    spin->style = UITweener::Style::Loop;
    spin->SetEnabled(false);
    return spin;
}

// A sprite fading from alpha 0 to 1 over 0.5 s when played forward.
inline TweenAlpha* AddFade(Transform* board, const std::string& name) {
    GameObject* art = GameObject::Create(name);
    art->transform()->SetParent(board, false);
    art->AddComponent<SpriteRenderer>();
    auto* fade = art->AddComponent<TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    fade->SetEnabled(false);
    return fade;
}

inline std::vector<double> StartTimes(const RecordingSink& sink, const std::string& clip) {
    std::vector<double> out;
    for (const AudioEvent& e : sink.Events(AudioEventKind::Started, clip)) out.push_back(e.time);
    return out;
}

}  // namespace dm::test
