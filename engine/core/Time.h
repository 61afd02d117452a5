#pragma once
// The engine's clock. Game time is scaled by timeScale; unscaled time is not.
// Headless, every frame lasts the same fixed time, so a run is the same on
// every machine.

namespace dm {

struct TimeState {
    double time = 0.0;              // scaled game time at the start of this frame
    double unscaledTime = 0.0;      // unscaled time at the start of this frame
    double fixedTime = 0.0;         // game time of the fixed step being run
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();  // the fixed step inside FixedUpdate, as the game expects
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static float fixedDeltaTime();
    static float fixedTime();
    static int frameCount();
    // Unscaled seconds since start-up. Counts frame times, not the wall clock.
    static float realtimeSinceStartup();
};

}  // namespace dm
