#pragma once
// The garage ("carport") loaded from its scene file and played through the
// input layer: the mouse stands for the child's finger. Shared by the tests
// of the car buttons and of the garage's screen.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/machines/CarportScene.h"
#include "game/machines/MachineCarButton.h"
#include "game/machines/CarportScreen.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <array>
#include <string>
#include <vector>

namespace dm::test {

// Live objects named "Audio:<clip>": the sounds playing now.
inline int Playing(const std::string& clip) {
    int n = 0;
    for (const auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && !go->IsDestroying() && go->name() == "Audio:" + clip) ++n;
    return n;
}

class CarportKit {
public:
    explicit CarportKit(TestEngine& t) : t_(t) {}

    // Loads the garage as a scene change does and runs its first frame;
    // from then on the loader's requests are recorded.
    void Load() {
        t_->scenes().LoadScene("carport");
        t_.Frame();
        firstFrame = Time::time();
        if (listening_) return;
        listening_ = true;
        MgrLevel* level = App::GetMgrLevel();
        level->LoadRequested.Add([this](const std::string& name) {
            requested.push_back(name);
            modes.push_back(App::GetMgrLevel()->targetMode());
            requestedAt.push_back(Time::time());
        });
    }
    CarportScreen* screen() const { return FindObjectOfType<CarportScreen>(); }
    CarportScene* scene() const { return FindObjectOfType<CarportScene>(); }
    MachineCarButton* car(int n) const { return screen()->carButtons_[static_cast<std::size_t>(n - 1)].Get(); }
    Color tint(int n) const { return car(n)->Skeleton->color(); }
    bool dimmed(int n) const { return tint(n).r < 0.5f; }

    static glm::vec2 Screen(const glm::vec3& world) { return test::ScreenOf(world); }
    void Down(glm::vec2 screen) { finger_.Down(screen); }
    void MoveTo(glm::vec2 screen) { finger_.MoveTo(screen); }
    void Up() { finger_.Up(); }
    void TapScreen(glm::vec2 screen) { finger_.Tap(screen); }
    // A tap in the middle of car n's bay (the release comes two frames on).
    void TapCar(int n) { TapScreen(Screen(car(n)->transform()->position())); }
    void TapReturn() { TapScreen(Screen(screen()->returnButton_->transform()->position())); }

    // Steps `seconds` frame by frame, noting the game time at which each
    // car's stored state first became 2 (its unveiling began).
    void WatchUnveils(double seconds) {
        const double end = Time::time() + seconds;
        while (Time::time() < end - 1e-9) {
            t_.Frame();
            for (int n = 1; n <= 20; ++n)
                if (unveiledAt[n] < 0.0 && SaveData::GetMachineLock(n) >= 2 && wasBelowTwo[n])
                    unveiledAt[n] = Time::time() - firstFrame;
        }
    }
    // Marks the cars below 2 now, whose unveiling WatchUnveils then times.
    void ArmWatch() {
        for (int n = 1; n <= 20; ++n) {
            wasBelowTwo[n] = SaveData::GetMachineLock(n) < 2;
            unveiledAt[n] = -1.0;
        }
    }

    std::vector<std::string> requested;
    std::vector<LoadMode> modes;
    std::vector<double> requestedAt;
    double firstFrame = 0.0;
    std::array<double, 21> unveiledAt{};
    std::array<bool, 21> wasBelowTwo{};

private:
    TestEngine& t_;
    test::Finger finger_{t_};
    bool listening_ = false;
};

}  // namespace dm::test
