#pragma once
// A service that the frame loop drives at fixed moments (input, scenes,
// physics, tweens, animation, drawing). Each moment is a no-op unless
// overridden. Systems run in the order they were added.

namespace dm {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 1: input is read (window events, scripted input).
    virtual void OnFrameStart() {}
    // Step 1, once every system has read its input: the frame's input state
    // is set, then gestures are recognised.
    virtual void OnInput() {}
    // Step 2: scene loads that are due are carried out.
    virtual void OnSceneStep() {}
    // Step 4, after every FixedUpdate of one fixed step: the physics step.
    virtual void OnFixedStep(float /*dt*/) {}
    // Step 4, after the physics step: queued contact notices.
    virtual void OnAfterFixedStep() {}
    // Step 7: tweens and animations advance.
    virtual void OnAdvance() {}
    // Step 9: the frame is drawn (before the overlay).
    virtual void OnDraw() {}
    // Step 9, after the overlay: the frame is presented.
    virtual void OnPresent() {}
    // After step 11, the frame is over (a quit the platform asked for).
    virtual void OnFrameEnd() {}
    // Before the loaded scenes are torn down by a scene load.
    virtual void OnSceneUnload() {}
};

}  // namespace dm
