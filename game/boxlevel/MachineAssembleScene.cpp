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
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/Skateboard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {
namespace {

// The count stands one pitch and a quarter over the top cell's middle (the
// group places it), and is 1.1 high.
constexpr float kCountTopAboveTopCell = kGridPitch + 0.25f + 0.55f;
// A shape waits this far above its place for the frame its links are set.
constexpr float kDropHeight = 14.0f;
constexpr float kRideInSeconds = 1.5f;
constexpr float kDropSeconds = 0.45f;
constexpr float kDropInterval = 0.3f;

// A shape's outline in its own cells: left, right, bottom, and the top of
// its count.
struct Extent {
    float left, right, bottom, countTop;
};

Extent ExtentOf(const std::vector<glm::vec2>& cells) {
    Extent e{cells[0].x, cells[0].x, cells[0].y, cells[0].y};
    for (const glm::vec2& c : cells) {
        e.left = std::min(e.left, c.x);
        e.right = std::max(e.right, c.x);
        e.bottom = std::min(e.bottom, c.y);
        e.countTop = std::max(e.countTop, c.y);
    }
    e.left -= kHalfCell;
    e.right += kHalfCell;
    e.bottom -= kHalfCell;
    e.countTop += kCountTopAboveTopCell;
    return e;
}

void Play(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(name, 1.0f, 1.0f);
}

// Runs on the group itself, so it ends with the group.
Routine DropOnto(Ref<BoxGroup> group, glm::vec3 rest) {
    if (MgrAudio* audio = App::GetMgrAudio())
        audio->PlayRandomSound({"number_whoosh1", "number_whoosh2", "number_whoosh3"}, false);
    Tweens::MoveLocal(group->transform(), rest, kDropSeconds).SetEase(Ease::OutQuad);
    co_await WaitForSeconds(kDropSeconds);
    if (!group) co_return;
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayRandomSound({"number_hit1", "number_hit2"}, false);
}

}  // namespace

void MachineAssembleScene::Describe(Reflect<MachineAssembleScene>& r) {
    r.Base<MgrScene>();
    r.Field("skateboard", &MachineAssembleScene::skateboard);
    r.Field("holders", &MachineAssembleScene::holders);
    r.Field("stars", &MachineAssembleScene::stars);
    r.Field("groupTemplate", &MachineAssembleScene::groupTemplate);
    r.Field("boxTemplate", &MachineAssembleScene::boxTemplate);
    r.Field("nextButton", &MachineAssembleScene::nextButton);
    r.Field("nextScene", &MachineAssembleScene::nextScene);
    r.Field("firstHolderPlace", &MachineAssembleScene::firstHolderPlace);
    r.Field("holderSpacing", &MachineAssembleScene::holderSpacing);
    r.Field("shapeRoom", &MachineAssembleScene::shapeRoom);
    r.Field("maxShapeScale", &MachineAssembleScene::maxShapeScale);
    r.Field("starGap", &MachineAssembleScene::starGap);
    r.Field("leaveAfterSeconds", &MachineAssembleScene::leaveAfterSeconds);
    r.Method("OnNextPressed", &MachineAssembleScene::OnNextPressed);
}

float MachineAssembleScene::ShapeScale(const std::vector<std::vector<glm::vec2>>& shapes) const {
    float scale = maxShapeScale;
    for (const std::vector<glm::vec2>& cells : shapes) {
        if (cells.empty()) continue;
        const Extent e = ExtentOf(cells);
        scale = std::min({scale, shapeRoom.x / (e.right - e.left), shapeRoom.y / (e.countTop - e.bottom)});
    }
    return scale;
}

void MachineAssembleScene::Start() {
    MgrScene::Start();
    for (std::size_t i = 0; i < holders.size(); ++i)
        if (GameObject* holder = holders[i].Get())
            holder->transform()->SetPosition(firstHolderPlace +
                                             glm::vec3(holderSpacing * static_cast<float>(i), 0.0f, 0.0f));
    for (const Ref<GameObject>& star : stars)
        if (GameObject* s = star.Get()) s->SetActive(false);
    // The way on is there from the first frame: a child need not wait for
    // the show to end.
    if (GameObject* button = nextButton.Get()) {
        button->SetActive(true);
        UIEventListener::Get(button)->onClick.Add([self = Ref<MachineAssembleScene>(this)](GameObject*) {
            if (self) self->OnNextPressed();
        });
    }
    StartRoutine(ShowShapes());
    StartRoutine(LeaveWhenIdle());
}

Routine MachineAssembleScene::ShowShapes() {
    // The board rides in first.
    co_await WaitForSeconds(kRideInSeconds);
    const std::vector<std::vector<glm::vec2>> shapes = SaveData::questionShapes;
    const float scale = ShapeScale(shapes);
    std::vector<float> tops(holders.size(), std::numeric_limits<float>::quiet_NaN());
    bool any = false;
    for (std::size_t i = 0; i < shapes.size() && i < holders.size(); ++i) {
        GameObject* holder = holders[i].Get();
        if (!holder || shapes[i].empty() || !groupTemplate) continue;
        GameObject* go = Instantiate(groupTemplate, holder->transform());
        const Ref<BoxGroup> group(go ? go->GetComponent<BoxGroup>() : nullptr);
        if (!group) {
            Log::Error("machine assembly: the group template makes no box group");
            break;
        }
        const Extent e = ExtentOf(shapes[i]);
        const glm::vec3 rest(-0.5f * (e.left + e.right) * scale, -e.bottom * scale, 0.0f);
        // Built at full size (the links are found at the level's pitch) out
        // of sight above the screen, then shrunk and dropped into place.
        go->transform()->SetLocalPosition(rest + glm::vec3(0.0f, kDropHeight, 0.0f));
        go->transform()->SetLocalScale(glm::vec3(1.0f));
        group->BuildBoxes(boxTemplate, shapes[i], true);
        co_await WaitForEndOfFrame();
        if (!group || !holders[i]) co_return;
        group->RefreshLinks();
        group->transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
        group->StartRoutine(DropOnto(group, rest));
        tops[i] = holders[i]->transform()->position().y + (e.countTop - e.bottom) * scale;
        any = true;
        co_await WaitForSeconds(kDropInterval);
    }
    if (!any) co_return;
    co_await WaitForSeconds(kDropSeconds - kDropInterval + 0.1f);
    Cheer(tops);
}

void MachineAssembleScene::Cheer(const std::vector<float>& tops) {
    Play("star");
    Play("player_happy");
    for (std::size_t i = 0; i < stars.size() && i < tops.size() && i < holders.size(); ++i) {
        GameObject* star = stars[i].Get();
        GameObject* holder = holders[i].Get();
        if (!star || !holder || std::isnan(tops[i])) continue;
        star->transform()->SetPosition(glm::vec3(holder->transform()->position().x, tops[i] + starGap, 0.0f));
        star->transform()->SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
        star->SetActive(true);
        Tweens::Scale(star->transform(), glm::vec3(1.0f), 0.4f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.08f * static_cast<float>(i));
    }
    // The button asks for the tap that the show has been leading to.
    if (GameObject* button = nextButton.Get())
        Tweens::Scale(button->transform(), button->transform()->localScale() * 1.12f, 0.45f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
}

Routine MachineAssembleScene::LeaveWhenIdle() {
    co_await WaitForSeconds(leaveAfterSeconds);
    if (!leaving_) {
        leaving_ = true;
        StartRoutine(Leave());
    }
}

void MachineAssembleScene::OnNextPressed() {
    if (leaving_) return;
    leaving_ = true;
    Play("button_press");
    StartRoutine(Leave());
}

Routine MachineAssembleScene::Leave() {
    MgrLevel* level = App::GetMgrLevel();
    if (!level) co_return;
    // The loader stays busy for a moment after it brought this scene in; a
    // tap that early waits for it rather than being lost.
    while (!level->LoadScene(nextScene, 0.0f, LoadMode::LoadingCacheStreamFadeAsync)) {
        if (!level->isLoading()) {
            // Refused for good (the loader logged why): let the child try again.
            leaving_ = false;
            co_return;
        }
        co_await NextFrame();
        level = App::GetMgrLevel();
        if (!level) co_return;
    }
}

}  // namespace dm
