#include "game/tutorial/TutorialBoxGrid.h"

#include "engine/core/Log.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <algorithm>
#include <utility>

namespace dm {

TutorialBoxGrid* TutorialBoxGrid::instance = nullptr;

void TutorialBoxGrid::Describe(Reflect<TutorialBoxGrid>& r) {
    r.Field("blockInputEnabled", &TutorialBoxGrid::blockInputEnabled);
    r.Field("showNumbers", &TutorialBoxGrid::showNumbers);
    r.Field("dropZone", &TutorialBoxGrid::dropZone);
    r.Field("rightColor", &TutorialBoxGrid::rightColor);
    r.Field("errorColor", &TutorialBoxGrid::errorColor);
    r.Field("dropMark", &TutorialBoxGrid::dropMark);
    r.Field("rightMark", &TutorialBoxGrid::rightMark);
    r.Field("errorMark", &TutorialBoxGrid::errorMark);
    r.Field("skateboard", &TutorialBoxGrid::skateboard);
}

void TutorialBoxGrid::Awake() {
    instance = this;
    if (Camera* camera = Camera::main()) {
        const glm::vec3 edge = camera->ScreenToWorldPoint({static_cast<float>(Input::screenWidth()), 0.0f, 10.0f});
        BuildColumns(edge.x);
    } else {
        Log::Warning("tutorial grid: no main camera; the placement columns keep their default table");
    }
}

void TutorialBoxGrid::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TutorialBoxGrid::BuildColumns(float rightEdge) {
    std::vector<float> built = PlacementColumns(rightEdge);
    // A screen too narrow for one column each side would leave the blocks
    // nowhere to stand: the preset table stays.
    if (built.empty()) {
        Log::Errorf("tutorial grid: the screen's right edge lies at world x {}; the placement columns stay as they are",
                    rightEdge);
        return;
    }
    columns = std::move(built);
}

glm::vec3 TutorialBoxGrid::FingerWorldPosition() const {
    const Finger finger = GestureRecognizer::GetFinger(0);
    Camera* camera = Camera::main();
    if (!camera) return {finger.position.x, finger.position.y, 0.0f};
    return camera->ScreenToWorldPoint({finger.position.x, finger.position.y, 10.0f});
}

glm::vec2 TutorialBoxGrid::NearestGridPoint(bool allRowsToo, float x, float y) const {
    return {NearestGridLine(columns, x), allRowsToo ? NearestGridLine(allRows, y) : NearestGridLine(floorRows, y)};
}

void TutorialBoxGrid::SetCarTint(const Color& color) {
    SpriteRenderer* zone = dropZone.Get();
    if (!zone || zone->color() == color) return;
    zone->SetColor(color);
    if (SpriteRenderer* mark = dropMark.Get())
        mark->SetSprite(color == rightColor ? rightMark
                        : color == errorColor ? errorMark
                                                       : std::shared_ptr<Sprite>());
    if (color == errorColor)
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("put_car_error", false, 1.0f, 1.0f);
}

void TutorialBoxGrid::RefreshContactEdges() {
    const std::vector<TutorialBoxCell*> snapshot = cells;
    for (TutorialBoxCell* cell : snapshot)
        if (cell) cell->UpdateEdges(&snapshot);
}

std::vector<TutorialBoxCell*> TutorialBoxGrid::GetCellsExcept(const std::vector<TutorialBoxCell*>& except) const {
    std::vector<TutorialBoxCell*> out = cells;
    for (TutorialBoxCell* cell : except) {
        auto it = std::find(out.begin(), out.end(), cell);
        if (it != out.end()) out.erase(it);
    }
    return out;
}

Routine TutorialBoxGrid::VanishAll() {
    // The blocks of the moment, held by Ref: a block that goes takes itself
    // off the list, which must not make the walk skip the next one.
    std::vector<Ref<TutorialNumberBlock>> walk(blocks.begin(), blocks.end());
    for (const Ref<TutorialNumberBlock>& block : walk) {
        if (TutorialNumberBlock* b = block.Get()) b->Vanish();
        co_await WaitForSeconds(0.2f);
    }
    blocks.clear();
    cells.clear();
    co_await WaitForSeconds(0.5f);
}

void TutorialBoxGrid::Forget(TutorialNumberBlock* block) { std::erase(blocks, block); }

void TutorialBoxGrid::Forget(TutorialBoxCell* cell) { std::erase(cells, cell); }

}  // namespace dm
