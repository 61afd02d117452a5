#pragma once
// Animator: a plain state player that can be enabled and disabled. It has no
// clips: it keeps the state it was asked to play and how long that state has
// played, which runs only while it is active and enabled.
#include "engine/core/Behaviour.h"

#include <string>

namespace dm {

template <typename T>
class Reflect;
class AnimationSystem;

class Animator : public Behaviour {
public:
    Animator() = default;
    ~Animator() override;
    static void Describe(Reflect<Animator>& r);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays a state from its beginning.
    void Play(const std::string& stateName);
    const std::string& state() const { return state_; }
    // Seconds the state has played, scaled by speed.
    float stateTime() const { return stateTime_; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Called by the animation system once a frame.
    void Advance(float deltaTime);

private:
    friend class AnimationSystem;
    float speed_ = 1.0f;
    std::string state_;
    float stateTime_ = 0.0f;
    bool startRan_ = false;
    AnimationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace dm
