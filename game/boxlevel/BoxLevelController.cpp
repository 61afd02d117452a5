/*
 * Runs a box level as a chain of routines: the level file is read when the scene starts, a
 * question is set up on the board and the ground, and the advance step clears it and starts the
 * next set-up or leaves for the next scene. A question that cannot be played goes straight to the
 * advance step, so the chain still reaches its end. Set-up and clearing share the block and cell
 * lists with the contact line refresh, which compares the live cells with a record of its last run
 * and stops early when nothing differs.
 */
#include "game/boxlevel/BoxLevelController.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/App.h"
#include "game/app/MgrResource.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/CellPositions.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dm {

BoxLevelController* BoxLevelController::instance = nullptr;

BoxLevelController::BoxLevelController()
    : BlockGround("box level", {0.3f, 1.0f, 0.3f, 0.45f}, {1.0f, 0.25f, 0.25f, 0.45f}) {}

void BoxLevelController::Describe(Reflect<BoxLevelController>& r) {
    r.Base<MgrScene>();
    r.Field("showBlockNumbers", &BoxLevelController::showBlockNumbers);
    // The tints, the marks and boardJudgeY are inherited, so their member pointers have the base
    // class's type even though they are spelled through this class.
    r.Field("carTintRenderer", &BoxLevelController::carTintRenderer);
    r.Field("rightTint", &BoxLevelController::rightTint);
    r.Field("errorTint", &BoxLevelController::errorTint);
    r.Field("carMarkRenderer", &BoxLevelController::carMarkRenderer);
    r.Field("rightMark", &BoxLevelController::rightMark);
    r.Field("errorMark", &BoxLevelController::errorMark);
    r.Field("blockTemplate", &BoxLevelController::blockTemplate);
    r.Field("cellTemplate", &BoxLevelController::cellTemplate);
    r.Field("numberBoard", &BoxLevelController::numberBoard);
    r.Field("levelExtras", &BoxLevelController::levelExtras);
    r.Field("nextScenePrefix", &BoxLevelController::nextScenePrefix);
    r.Field("groundRows", &BoxLevelController::groundRows);
    r.Field("boardJudgeY", &BoxLevelController::boardJudgeY);
}

int BoxLevelController::SkinTierFor(int level) {
    if (level <= 4) return 1;
    if (level >= 11) return 3;
    return 2;
}

void BoxLevelController::Awake() {
    MgrScene::Awake();
    instance = this;
    FitColumnsToScreen();
    // The row table is cut only when the scene asks for another count: 6 against six rows changes
    // nothing. This comes before any question is set up, because OffGroundCell judges the piles by
    // the resulting table.
    if (groundRows != static_cast<int>(lowRowYs.size())) KeepLowRows(groundRows);
    // Theme and level are read once and kept, so the file name, the log entries, the progress
    // check and the next scene's name agree even if the save changes during the level.
    boxTheme = SaveData::BoxSceneTheme();
    boxLevel = SaveData::BoxLevelToPlay();
    boxSkinTier = SkinTierFor(boxLevel);
    AnalyticsLog::LogEvent(fmt::format("进入岛屿_{}_箱子关卡_{}", boxTheme, boxLevel));
}

void BoxLevelController::Start() {
    MgrScene::Start();
    // A missing board does not stop the level: the set-up tests for it before each use.
    if (!numberBoard) Log::Error("box level: the controller has no number board; no question can be delivered");
    StartRoutine(LevelStartRoutine());
}

// The comparison with `this` matters when the next level's controller has already woken and taken
// `instance`; the old one must then leave it alone.
void BoxLevelController::OnDestroy() {
    MgrScene::OnDestroy();
    // Nothing may reach a controller that is gone.
    if (instance == this) instance = nullptr;
}

Routine BoxLevelController::LevelStartRoutine() {
    const std::string name = BoxLevelFile::ResourceName(boxTheme, boxLevel);
    std::shared_ptr<TextAsset> file;
    if (MgrResource* resources = App::GetMgrResource())
        file = resources->LoadResource<TextAsset>(name, ResourceRoot::JsonRoot);
    if (file) {
        levelData = BoxLevelFile::Parse(file->text(), name);
    } else {
        // Every question is then left out, and the level goes straight on.
        Log::Errorf("box level: the level file Jsons/{} cannot be loaded; its questions are skipped", name);
        levelData = BoxLevelFile{};
    }
    ShowLevelExtras();
    co_await WaitForSeconds(1.0f);
    // Set before the set-up starts, because AdvanceQuestion counts on from this value: if question
    // 1 is skipped, the index goes from 1 to 2.
    questionIndex = 1;
    StartRoutine(SetUpQuestion(1));
}

// The two lists are paired by index: level 7 is entry 3 of levelExtraLevels, so it turns on
// levelExtras[3]. A scene with fewer extras, or an empty reference, shows nothing for that entry,
// and no extra is switched off here.
void BoxLevelController::ShowLevelExtras() {
    for (std::size_t i = 0; i < levelExtraLevels.size() && i < levelExtras.size(); ++i)
        if (levelExtraLevels[i] == boxLevel)
            if (GameObject* extra = levelExtras[i].Get()) extra->SetActive(true);
}

// Destroyed cells drop out while the list is copied. A null or unknown pointer in `except` matches
// nothing and is ignored, and erasing in place keeps the others in their order.
std::vector<BoxCell*> BoxLevelController::GetCellsExcept(const std::vector<BoxCell*>& except) const {
    std::vector<BoxCell*> rest;
    rest.reserve(cells.size());
    for (const Ref<BoxCell>& cell : cells)
        if (BoxCell* c = cell.Get()) rest.push_back(c);
    for (BoxCell* c : except) {
        auto it = std::find(rest.begin(), rest.end(), c);
        if (it != rest.end()) rest.erase(it);
    }
    return rest;
}

void BoxLevelController::RefreshContactEdges() {
    // The falls and cuts of a frame run in its update and routines; their
    // asks wait for LateUpdate, before the frame is drawn. Nothing reads the
    // lines meanwhile, and a refresh leaves each line as the last one would.
    const Engine* engine = Engine::Current();
    // With no engine the phase counts as Idle, so the refresh runs at once. A controller that is
    // not active does the same instead of leaving the request to its LateUpdate.
    const FramePhase phase = engine ? engine->phase() : FramePhase::Idle;
    if (isActiveAndEnabled() && (phase == FramePhase::Update || phase == FramePhase::Routines)) {
        contactsDue_ = true;
        return;
    }
    RefreshContactEdgesNow();
}

void BoxLevelController::LateUpdate() {
    // A direct refresh clears the flag as well, so a request it has already met is not carried out
    // again here.
    if (contactsDue_) RefreshContactEdgesNow();
}

// Must run after the cell has redrawn its lines, because the edge sprites stored here are the
// result that Holds later expects to find.
void BoxLevelController::Record(ContactInputs& in, BoxCell* cell) {
    if (in.cell.Get() != cell) in.cell = cell;
    if (in.owner.Get() != cell->ownerBlock.Get()) in.owner = cell->ownerBlock;
    in.body = cell->BodyPosition();
    in.topReach = cell->topReach;
    in.bottomReach = cell->bottomReach;
    if (in.line != cell->contactLine) in.line = cell->contactLine;
    const Ref<SpriteRenderer>* edges[4] = {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight};
    for (std::size_t i = 0; i < 4; ++i) {
        // A missing renderer is recorded as no sprite, and Holds reads it the same way, so a cell
        // without an edge renderer does not force a new refresh each time.
        const SpriteRenderer* r = edges[i]->Get();
        if ((r ? r->spritePointer() : nullptr) != in.edges[i].get()) in.edges[i] = r ? r->sprite() : nullptr;
    }
}

// Floats are compared exactly: a cell that has not moved gives the same values again, and a tiny
// move costs just one refresh. The edge sprites belong to the test because UpdateSeamEdges clears
// all four sides, and contact lines wiped that way must be redrawn although no cell moved.
bool BoxLevelController::Holds(const ContactInputs& in, BoxCell* cell) {
    if (in.cell.Get() != cell || in.owner.Get() != cell->ownerBlock.Get() || in.topReach != cell->topReach ||
        in.bottomReach != cell->bottomReach || in.line != cell->contactLine || in.body != cell->BodyPosition())
        return false;
    const Ref<SpriteRenderer>* edges[4] = {&cell->edgeTop, &cell->edgeBottom, &cell->edgeLeft, &cell->edgeRight};
    for (std::size_t i = 0; i < 4; ++i) {
        const SpriteRenderer* r = edges[i]->Get();
        if ((r ? r->spritePointer() : nullptr) != in.edges[i].get()) return false;
    }
    return true;
}

void BoxLevelController::RefreshContactEdgesNow() {
    // Cleared before the early return below, so that a request found to change nothing is also
    // finished.
    contactsDue_ = false;
    // The buffer is a member so that its capacity is reused. Its raw pointers are good for this
    // call only and are collected anew from the references each time.
    std::vector<BoxCell*>& live = contactCells_;
    live.clear();
    for (const Ref<BoxCell>& cell : cells)
        if (BoxCell* c = cell.Get()) live.push_back(c);
    // Records and cells are matched by position, so the same cells in another order count as a
    // change. No cells against an empty record returns here without counting a refresh.
    if (live.size() == contactInputs_.size()) {
        bool same = true;
        for (std::size_t i = 0; same && i < live.size(); ++i) same = Holds(contactInputs_[i], live[i]);
        if (same) return;
    }
    ++contactRefreshes_;
    // Filed by grid square once, so that each cell looks only at its neighbours.
    thread_local CellPositions index;
    index.IndexBodies(live);
    for (BoxCell* cell : live) cell->UpdateContactEdges(index);
    // Shrinking drops the records of cells that have gone, together with their hold on the
    // sprites.
    contactInputs_.resize(live.size());
    for (std::size_t i = 0; i < live.size(); ++i) Record(contactInputs_[i], live[i]);
}

// The board runs this routine, so the controller can be destroyed during a wait while the routine
// goes on. `self` is therefore tested after each wait, before a member is touched.
Routine BoxLevelController::AdvanceQuestion() {
    const Ref<BoxLevelController> self(this);
    // The last question is over: when this is the island's highest level
    // reached, the island map opens the next one on the way back. Stored at
    // once, so that a level finished is never lost.
    if (questionIndex >= kQuestionCount && boxLevel == SaveData::GetMaxBoxThemeLevel(boxTheme))
        SaveData::SetAddMaxThemeLevel(boxTheme, true);
    // `self` is tested ahead of blocks.size(), which is read through the controller. The blocks
    // start to shrink 0.2 seconds apart, so three entries take 0.6 seconds; an entry whose block
    // is already gone still takes its turn.
    for (std::size_t i = 0; self && i < blocks.size(); ++i) {
        if (NumberBlock* block = blocks[i].Get()) block->ShrinkAndDestroy();
        co_await WaitForSeconds(0.2f);
    }
    if (!self) co_return;
    // The lists are emptied together, so that the next question's contact lines and cell queries
    // start without the old cells.
    blocks.clear();
    cells.clear();
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    // After question 5 the index becomes 6, which is past kQuestionCount, and the level is left.
    ++questionIndex;
    if (questionIndex <= kQuestionCount)
        StartRoutine(SetUpQuestion(questionIndex));
    else
        LeaveLevel();
}

std::string BoxLevelController::OffGroundCell(const BoxLevelQuestion& q) const {
    if (columnXs.empty()) return "there are no placement columns";
    // The tables ascend; a cell centre on the ground's outer edge still
    // shows half its box.
    constexpr float kReach = 0.5f * kGridPitch + 1e-3f;
    // For columns from -2 to 2 and a pitch of 1, a centre at x 2.5 still passes and one at 2.6
    // does not. The extra thousandth absorbs float rounding right at the limit.
    const float left = columnXs.front() - kReach, right = columnXs.back() + kReach;
    const float bottom = lowRowYs.front() - kReach, top = lowRowYs.back() + kReach;
    for (std::size_t i = 0; i < q.boxPiles.size(); ++i) {
        const BoxesData& pile = q.boxPiles[i];
        for (std::size_t j = 0; j < pile.boxesPosition.size(); ++j) {
            // Box positions are offsets from their pile: a pile at (1, 2) with a box at (0, 1) is
            // judged at (1, 3).
            const glm::vec2 p = pile.boxesPilePosition + pile.boxesPosition[j];
            if (p.x >= left && p.x <= right && p.y >= bottom && p.y <= top) continue;
            return fmt::format("pile {} has a box at ({}, {}), off the ground of columns {} to {} and rows {} to {}", i,
                               p.x, p.y, columnXs.front(), columnXs.back(), lowRowYs.front(), lowRowYs.back());
        }
    }
    return {};
}

Routine BoxLevelController::SetUpQuestion(int n) {
    const BoxLevelQuestion* q = levelData.Question(n);
    if (q) {
        // The file was read without knowing the screen; its piles must lie
        // where this screen's player can reach them.
        if (const std::string off = OffGroundCell(*q); !off.empty()) {
            Log::Errorf("box level file {}: Question_{}: {}", BoxLevelFile::ResourceName(boxTheme, boxLevel), n, off);
            q = nullptr;
        }
    }
    if (!q) {
        // The fault was logged; the level goes on without this question so
        // that it still ends.
        Log::Errorf("box level {}: question {} cannot be played and is skipped",
                    BoxLevelFile::ResourceName(boxTheme, boxLevel), n);
        inputReady = false;
        // No block has been built at this point, so the advance step has nothing to shrink and
        // just waits its half second before going on.
        StartRoutine(AdvanceQuestion());
        co_return;
    }
    const Ref<BoxLevelController> self(this);
    rightNumber = q->rightNumber;
    neededNumber = rightNumber;
    NumberBoard* board = numberBoard.Get();
    if (q->carBoxes.carBoxesPosition.empty()) {
        if (board) board->SetupEmpty(rightNumber);
    } else {
        carBoxes = q->carBoxes;
        if (board)
            StartRoutine(board->SetupWithCarBoxes(rightNumber, carBoxes.carBoxesPilePosition,
                                                  carBoxes.carBoxesPosition));
        // IsRightNumber compares with this value, not with rightNumber: a right number of 7 with 3
        // boxes in the car leaves 4 to bring. The file reader refuses a car that is already full,
        // so at least 1 remains.
        neededNumber = rightNumber - static_cast<int>(carBoxes.carBoxesPosition.size());
    }
    co_await WaitForEndOfFrame();

    // The board is fetched again from its reference, because the pointer taken before the wait may
    // no longer be valid.
    if (NumberBoard* b = numberBoard.Get()) StartRoutine(b->RideIn());
    co_await WaitForSeconds(1.2f);

    boxPiles = q->boxPiles;
    // The file's own list, which nothing replaces while the level runs.
    for (const BoxesData& pile : q->boxPiles) {
        if (!self) co_return;
        GameObject* go = blockTemplate ? Instantiate(blockTemplate) : nullptr;
        NumberBlock* block = go ? go->GetComponent<NumberBlock>() : nullptr;
        if (!block) {
            Log::Error("box level: the block template makes no number block; the pile is left out");
            // An object without the block component would stay in the scene with nothing to manage
            // it, so it is removed; the piles after it are still built.
            if (go) Destroy(go);
        } else {
            go->transform()->SetPosition({pile.boxesPilePosition.x, pile.boxesPilePosition.y, 0.0f});
            block->BuildCells(cellTemplate, pile.boxesPosition);
            blocks.emplace_back(block);
        }
        co_await WaitForSeconds(0.2f);
    }
    // Input opens after the last pile has been placed and its wait is over, so no block is offered
    // to the finger while others are still arriving.
    if (self) inputReady = true;
}

void BoxLevelController::LeaveLevel() {
    // The flag is never reset, so a second call neither logs the exit again nor starts a second
    // scene load.
    if (leaving_) return;
    leaving_ = true;
    AnalyticsLog::LogEvent(fmt::format("退出岛屿_{}_箱子关卡_{}", boxTheme, boxLevel));
    // With the default prefix, theme 2 gives "machineassemble_2".
    const std::string next = nextScenePrefix + std::to_string(boxTheme);
    if (MgrLevel* level = App::GetMgrLevel())
        level->LoadScene(next, 0.0f, LoadMode::StreamFadeAsync);
    else
        Log::Errorf("box level: no scene loader; cannot go on to {}", next);
}

}  // namespace dm
