#include "game/boxlevel/MachineAssembleScene.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/Skateboard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"

namespace dm {

void MachineAssembleScene::Describe(Reflect<MachineAssembleScene>& r) {
    r.Base<MgrScene>();
    r.Field("skateboard", &MachineAssembleScene::skateboard);
    r.Field("holders", &MachineAssembleScene::holders);
    r.Field("groupTemplate", &MachineAssembleScene::groupTemplate);
    r.Field("boxTemplate", &MachineAssembleScene::boxTemplate);
    r.Field("nextButton", &MachineAssembleScene::nextButton);
    r.Field("nextScene", &MachineAssembleScene::nextScene);
    r.Field("firstHolderPlace", &MachineAssembleScene::firstHolderPlace);
    r.Field("holderSpacing", &MachineAssembleScene::holderSpacing);
    r.Method("OnNextPressed", &MachineAssembleScene::OnNextPressed);
}

void MachineAssembleScene::Start() {
    MgrScene::Start();
    if (GameObject* button = nextButton.Get()) {
        button->SetActive(false);
        UIEventListener::Get(button)->onClick.Add([self = Ref<MachineAssembleScene>(this)](GameObject*) {
            if (self) self->OnNextPressed();
        });
    }
    StartRoutine(ShowShapes());
}

Routine MachineAssembleScene::ShowShapes() {
    // The board rides in for 1.5 s when it starts.
    co_await WaitForSeconds(1.6f);
    const std::vector<std::vector<glm::vec2>> shapes = SaveData::questionShapes;
    for (std::size_t i = 0; i < shapes.size() && i < holders.size(); ++i) {
        GameObject* holder = holders[i].Get();
        if (!holder || shapes[i].empty() || !groupTemplate) continue;
        GameObject* go = Instantiate(groupTemplate, holder->transform());
        const Ref<BoxGroup> group(go ? go->GetComponent<BoxGroup>() : nullptr);
        if (!group) {
            Log::Error("machine assembly: the group template makes no box group");
            break;
        }
        go->transform()->SetLocalPosition(glm::vec3(0.0f));
        group->BuildBoxes(boxTemplate, shapes[i], true);
        co_await WaitForEndOfFrame();
        if (!group || !holders[i]) co_return;
        group->RefreshLinks();
        group->StartRoutine(group->HopAndVanish());
        const glm::vec3 place = firstHolderPlace + glm::vec3(holderSpacing * static_cast<float>(i), 0.0f, 0.0f);
        Tweens::Move(holder->transform(), place, 0.5f).SetEase(Ease::OutQuad);
        co_await WaitForSeconds(1.0f);
    }
    if (GameObject* button = nextButton.Get()) button->SetActive(true);
}

void MachineAssembleScene::OnNextPressed() {
    if (leaving_) return;
    leaving_ = true;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("button_press", 1.0f, 1.0f);
    if (GameObject* button = nextButton.Get()) button->SetActive(false);
    StartRoutine(LeaveScene());
}

Routine MachineAssembleScene::LeaveScene() {
    // The holders ride away with the board.
    if (Skateboard* board = skateboard.Get()) {
        for (const Ref<GameObject>& holder : holders)
            if (GameObject* h = holder.Get())
                if (Transform* carrier = board->carrier.Get()) h->transform()->SetParent(carrier, true);
        StartRoutine(board->RideOut());
        co_await WaitForSeconds(2.0f);
    }
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(nextScene, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace dm
