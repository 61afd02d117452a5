#pragma once
// Helpers for tests of the vehicle choice screen played from its scene
// file: the screen loaded with what the progress store holds, its parts
// found the way the scene wires them, the scene loader's requests recorded,
// and a finger (the mouse) tapping world points of the screen, as a child's
// would. The tests act only through taps; they look at the components.
//
//   test::TestEngine t;
//   SaveData::FreedomPlayerMachineName("machinecar_3");
//   PickerKit picker(t);
//   picker.Load();                          // "selectmachine", its first frame run
//   picker.Tap(picker.SlotPoint(5));        // a tap on car 5's slot
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIEventCamera.h"
#include "game/app/App.h"
#include "game/arena/EarnCarButton.h"
#include "game/arena/VehiclePanel.h"
#include "game/arena/VehiclePicker.h"
#include "game/arena/VehicleSlot.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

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

// "pkscenefreedom_<k>" with k from 1 to 5.
inline bool IsArena(const std::string& scene) {
    for (int k = 1; k <= 5; ++k)
        if (scene == "pkscenefreedom_" + std::to_string(k)) return true;
    return false;
}

// Scales equal up to float rounding (an eased tween's end lands a hair off).
inline bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}

class PickerKit {
public:
    explicit PickerKit(TestEngine& t) : t_(t) { RenderSystem::Ensure(); }
    ~PickerKit() { Input::Reset(); }
    PickerKit(const PickerKit&) = delete;
    PickerKit& operator=(const PickerKit&) = delete;

    // Loads the screen as a scene change does and runs its first frame.
    void Load() {
        t_->scenes().LoadScene("selectmachine");
        t_.Frame();
        Listen();
    }
    // Records what the scene loader is asked for from now on.
    void Listen() {
        MgrLevel* level = App::GetMgrLevel();
        level->LoadRequested.Add([this](const std::string& name) {
            requested.push_back(name);
            mode = App::GetMgrLevel()->targetMode();
            requestedAt = Time::time();
        });
        level->SceneChanging.Add([this](const std::string&) {
            if (changingAt < 0.0) changingAt = Time::time();
        });
    }

    VehiclePicker* picker() const { return FindObjectOfType<VehiclePicker>(); }
    VehicleSlot* slot(int car) const { return picker()->slots[static_cast<std::size_t>(car - 1)].Get(); }
    VehiclePanel* panel(int car) const { return slot(car)->panel.Get(); }
    GameObject* goButton(int car) const { return panel(car)->goButton.Get(); }
    EarnCarButton* bubble(int car) const { return panel(car)->earnCarButton.Get(); }
    GameObject* chooseButton() const { return picker()->chooseButton.Get(); }
    int currentCar() const {
        VehicleSlot* s = picker()->currentSlot.Get();
        return s ? s->carNumber : 0;
    }
    // The cars whose slot shows as selected and whose panel is up.
    std::vector<int> SelectedCars() const {
        std::vector<int> cars;
        for (int car = 1; car <= 20; ++car)
            if (!slot(car)->selectable && goButton(car)->activeSelf()) cars.push_back(car);
        return cars;
    }
    bool TouchesOn() const {
        UIEventCamera* events = Camera::main()->gameObject()->GetComponent<UIEventCamera>();
        return events && events->isActiveAndEnabled();
    }

    glm::vec3 SlotPoint(int car) const { return slot(car)->transform()->position(); }
    // A point on the stage in front of the car: the panel's go button.
    glm::vec3 GoPoint(int car) const { return goButton(car)->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f); }
    glm::vec3 ChoosePoint() const { return chooseButton()->transform()->position(); }
    glm::vec3 BubblePoint(int car) const { return bubble(car)->transform()->position() + glm::vec3(0.0f, 0.4f, 0.0f); }

    static glm::vec2 Screen(const glm::vec3& world) { return test::ScreenOf(world); }
    // Finger down (after a move there), then up: three frames.
    void Tap(const glm::vec3& world) { finger_.Tap(Screen(world)); }
    void Down(const glm::vec3& world) { finger_.Down(Screen(world)); }
    void MoveTo(const glm::vec3& world) { finger_.MoveTo(Screen(world)); }
    void Up() { finger_.Up(); }
    // The time at which the tap that Tap() makes is released.
    static double ReleaseTime() { return Time::time() + 3.0 / 60.0; }

    std::vector<std::string> requested;
    LoadMode mode = LoadMode::Default;
    double requestedAt = -1.0;
    double changingAt = -1.0;

private:
    TestEngine& t_;
    test::Finger finger_{t_};
};

}  // namespace dm::test
