/*
 * Prepares the menu in two steps and leads the four doors into one exit. Awake places the report
 * door and registers AdjustLayout with the screen hook; Start sets the path running and gives the
 * doors their click listeners. The click handlers differ just in the door, animation and scene
 * they pass to Leave, which does the checking and asks for the load. The doors share canClick_,
 * which nothing here sets back to true.
 */
#include "game/screens/HubMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/display/ElasticDragArea.h"
#include "game/display/PathAnimation.h"
#include "game/display/UIHook.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void HubMenu::Describe(Reflect<HubMenu>& r) {
    r.Base<MgrScene>();
    r.Field("_ReportButton", &HubMenu::reportButton_);
    r.Field("_LevelButton", &HubMenu::levelButton_);
    r.Field("_MachineButton", &HubMenu::machineButton_);
    r.Field("_CarportButton", &HubMenu::carportButton_);
    r.Field("_DragAreas", &HubMenu::dragAreas_);
    r.Field("_PathTarget", &HubMenu::pathTarget_);
    r.Field("_Path", &HubMenu::path_);
    r.Method("AdjustLayout", &HubMenu::AdjustLayout);
}

void HubMenu::Awake() {
    // This override replaces the base version, so the base setup has to be called by hand, here
    // and in Start.
    MgrScene::Awake();
    if (Camera* camera = Camera::main()) {
        const float width = static_cast<float>(Input::screenWidth());
        const glm::vec3 edge = camera->ScreenToWorldPoint({width, 0.0f, 10.0f});
        // Just the x of the edge is used; height and depth are fixed. Example: an edge at x = 12.8
        // puts the door at x = 11.3, y = 6.25.
        if (GameObject* report = reportButton_.Get())
            report->transform()->SetPosition({edge.x - kReportInset, kReportHeight, 0.0f});
    } else {
        Log::Warning("hub menu: there is no main camera; the report door stays where the scene put it");
    }
    UIHook::HookScreen(gameObject(), [self = Ref<HubMenu>(this)] {
        if (self) self->AdjustLayout();
    }, true);
}

void HubMenu::Start() {
    MgrScene::Start();
    if (PathAnimation* path = path_.Get()) {
        if (GameObject* target = pathTarget_.Get()) path->PlayPath(target->transform());
    } else {
        Log::Warning("hub menu: no path is set; nothing drives across the menu");
    }
    const Ref<HubMenu> self(this);
    // Wires one door to one member function. The outer lambda may capture by reference because it
    // is used within Start alone; the inner one outlives Start, so it copies self and the handler.
    const auto listen = [&](const Ref<GameObject>& button, void (HubMenu::*handler)(GameObject*), const char* what) {
        GameObject* go = button.Get();
        // A door that is not set costs just itself: the error is logged and the remaining doors
        // are still wired.
        if (!go) {
            Log::Errorf("hub menu: the {} door is not set; it cannot be opened", what);
            return;
        }
        UIEventListener::Get(go)->onClick.Add([self, handler](GameObject* sender) {
            if (HubMenu* menu = self.Get()) (menu->*handler)(sender);
        });
    };
    listen(reportButton_, &HubMenu::OnReportClick, "report");
    listen(levelButton_, &HubMenu::OnLevelClick, "island map");
    listen(machineButton_, &HubMenu::OnMachineClick, "vehicle choice");
    listen(carportButton_, &HubMenu::OnCarportClick, "carport");
}

void HubMenu::OnReportClick(GameObject* /*sender*/) { Leave(reportButton_.Get(), Animation::Pulse, kReportScene); }
void HubMenu::OnLevelClick(GameObject* /*sender*/) { Leave(levelButton_.Get(), Animation::Pop, kLevelScene); }
void HubMenu::OnMachineClick(GameObject* /*sender*/) { Leave(machineButton_.Get(), Animation::Pop, kMachineScene); }
void HubMenu::OnCarportClick(GameObject* /*sender*/) { Leave(carportButton_.Get(), Animation::Pop, kCarportScene); }

// The order of the steps matters: the checks that can turn a tap away come first, and canClick_ is
// cleared after them, so a refused tap leaves the doors usable.
void HubMenu::Leave(GameObject* button, Animation animation, const char* scene) {
    if (!canClick_) return;
    MgrLevel* loader = App::GetMgrLevel();
    if (!loader) {
        Log::Errorf("hub menu: there is no scene loader; \"{}\" cannot be opened", scene);
        return;
    }
    if (loader->isLoading()) return;
    // Cleared before the load is requested, so a tap on another door during the 1 s delay stops at
    // the first check.
    canClick_ = false;
    // The animation is optional: without the tool or the door object the load still goes ahead.
    if (MgrTool* tool = App::GetMgrTool(); tool && button) {
        if (animation == Animation::Pulse)
            tool->PulseScale(button, 0.2f, 1.2f);
        else
            tool->PopLarge(button, 0.0f);
    }
    loader->LoadScene(scene, kLoadDelaySeconds, LoadMode::LoadingCacheStreamFadeAsync);
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("car_click", 1.0f, 1.0f);
}

void HubMenu::AdjustLayout() {
    if (GameObject* report = reportButton_.Get()) {
        glm::vec3 p = report->transform()->localPosition();
        // The shift is relative to the present place, so calls add up: local x 5 becomes 4, and a
        // second call would make it 3.
        p.x -= 1.0f;
        report->transform()->SetLocalPosition(p);
    }
    for (const Ref<ElasticDragArea>& area : dragAreas_)
        if (ElasticDragArea* a = area.Get()) {
            a->minBounds = glm::vec2(0.0f);
            a->maxBounds = glm::vec2(0.0f);
        }
    // Calling front() on an empty vector is undefined, hence the test. Just the first area has its
    // position tween switched off, which keeps that tween from moving it further.
    ElasticDragArea* first = dragAreas_.empty() ? nullptr : dragAreas_.front().Get();
    if (!first) return;
    if (auto* tween = first->gameObject()->GetComponent<TweenPosition>()) tween->SetEnabled(false);
}

}  // namespace dm
