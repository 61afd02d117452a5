/*
 * Runs a draggable block of number cells through its whole life: it is built from offsets, picked
 * up, moved with the finger, and then set on the board, merged into another block or put down on
 * the grid. The block moves through one anchor cell, which the other cells follow. While dragging,
 * Update keeps a single current target, either the board's container or another block, and arms
 * it; Drop later acts on what was armed last. RefreshBlock has to run after the set of cells or
 * their places change, because the corners, the pivot and the number come from what it gathers.
 */
#include "game/blocks/NumberBlock.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBoard.h"
#include "game/flow/TweenHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {

namespace {

// Sorting orders: a held block draws above resting ones, and a block delivered to the board draws
// below them.
constexpr int kRestOrder = 100;
constexpr int kHeldOrder = 120;
constexpr int kBoardOrder = 50;
constexpr float kHalfCell = 0.75f;
constexpr float kLift = 0.5f;
const Color kNoTint{0.0f, 0.0f, 0.0f, 0.0f};

// Without an audio manager the sound is simply skipped, so blocks also work where no audio is set
// up.
void Play(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(name, 1.0f, 1.0f);
}

// Heights compare like positions: within the grid's tolerance.
bool SameHeight(float a, float b) { return SameSpot(glm::vec2(0.0f, a), glm::vec2(0.0f, b)); }
// The tolerance matters at the limit: a height that misses it by a rounding error still counts as
// having reached it.
bool AtOrBelow(float y, float limit) { return y < limit || SameHeight(y, limit); }

glm::vec3 Flat(glm::vec2 p) { return {p.x, p.y, 0.0f}; }

// A lost anchor reads as the origin, whose height of 0 looks like a real one. Callers that judge
// by height should test the anchor first, as the shadow methods do.
glm::vec3 AnchorPosition(const Ref<GameObject>& anchor) {
    GameObject* a = anchor.Get();
    return a ? a->transform()->position() : glm::vec3(0.0f);
}

}  // namespace

void NumberBlock::Describe(Reflect<NumberBlock>& r) {
    r.Field("_number", &NumberBlock::_number);
    r.Field("_numberBadge", &NumberBlock::_numberBadge);
    r.Field("_numberSign", &NumberBlock::_numberSign);
    r.Field("_signSprites", &NumberBlock::_signSprites);
    r.Field("_dustLeft", &NumberBlock::_dustLeft);
    r.Field("_dustRight", &NumberBlock::_dustRight);
}

// ---------------------------------------------------------------------------
// Building and keeping consistent

void NumberBlock::BuildCells(const std::shared_ptr<Template>& cellTemplate, const std::vector<glm::vec2>& offsets) {
    // The badge starts at the lifted height, so the LiftBlock call in SetUpBlock has a way down to
    // animate when the block appears.
    if (SpriteRenderer* badge = _numberBadge.Get()) badge->transform()->SetLocalPosition({0.0f, kLift, 0.0f});
    _cells.clear();
    if (cellTemplate) {
        for (const glm::vec2& offset : offsets) {
            GameObject* go = Instantiate(cellTemplate, transform());
            if (!go) continue;
            go->transform()->SetLocalPosition(Flat(offset));
            if (auto* cell = go->GetComponent<BoxCell>()) _cells.push_back(cell);
        }
    }
    SetUpBlock();
    Play("fall_ground_number");
}

void NumberBlock::SetUpBlock() {
    if (BoxLevelController* ctrl = BoxLevelController::instance) {
        if (!ctrl->columnXs.empty()) {
            // Front is taken as the low end and back as the high end, so both lists must run in
            // ascending order. The y of _gridMax is the top one of the low rows; blocks above it
            // can fall, blocks at or below it stay.
            _gridMin = {ctrl->columnXs.front(), ctrl->lowRowYs.front()};
            _gridMax = {ctrl->columnXs.back(), ctrl->lowRowYs.back()};
        }
        _board = ctrl->numberBoard;
    }
    RefreshBlock();
    LiftBlock(kRestOrder, 0.0f, glm::vec3(1.0f), 0.13f, false);
}

// The order matters: CollectCells caches the positions that the corners are computed from,
// CenterOnCells places the pivot by them, and the shadows and the anchor then use the lowest row.
// ResetShadows comes last because it judges by the anchor just chosen.
void NumberBlock::RefreshBlock() {
    CollectCells();
    CenterOnCells();
    PlaceShadows();
    UpdateSeams();
    ChooseAnchor(true);
    ResetShadows();
}

// Rebuilds the list from the object tree, so cells that were parented here by a merge are picked
// up and become this block's own. The cached positions are in world space and are not updated
// while the block is dragged; the corners therefore describe the block as it was at the last call.
void NumberBlock::CollectCells() {
    _cells.clear();
    gameObject()->VisitTree(false, [this](const GameObject* go) {
        for (const auto& c : go->components())
            if (auto* cell = dynamic_cast<BoxCell*>(c.get()); cell && !c->IsDestroyed()) _cells.push_back(cell);
        return true;
    });
    _cellPositions.resize(_cells.size());
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        BoxCell* cell = _cells[i];
        cell->ownerBlock = this;
        glm::vec3 p = cell->transform()->position();
        _cellPositions[i] = {p.x, p.y};
        cell->bottomReach = 0.0f;
        cell->topReach = 0.0f;
    }
}

void NumberBlock::CenterOnCells() {
    if (_cellPositions.empty()) return;
    const glm::vec2 c = (MinCorner() + MaxCorner()) * 0.5f;

    // The nearest cell to the centre of the bounds; the later of equals wins.
    float d = glm::distance(c, _cellPositions[0]);
    glm::vec2 nearest = _cellPositions[0];
    for (const glm::vec2& p : _cellPositions) {
        float dp = glm::distance(c, p);
        if (dp <= d) {
            d = dp;
            nearest = p;
        }
    }
    int k = 0;
    for (const glm::vec2& p : _cellPositions)
        if (std::abs(glm::distance(c, p) - d) < 0.1f) ++k;

    // Two cells side by side and a 2 x 2 square turn about their exact
    // centre; every other shape about one of its cells.
    const glm::vec2 pivot = ((d < 0.9f && k == 2) || (d < 1.2f && k == 4)) ? c : nearest;
    // Moving the block drags its child cells along, so each is put back at its cached world
    // position. Only the pivot changes; the cells stay where they were seen.
    transform()->SetPosition(Flat(pivot));
    for (std::size_t i = 0; i < _cells.size(); ++i) _cells[i]->transform()->SetPosition(Flat(_cellPositions[i]));

    // The number always follows the cells, so that a cut or merged block is
    // judged by what it holds, whether the badge shows it or not.
    int sum = 0;
    for (BoxCell* cell : _cells) sum += cell->_value;
    _number = sum;

    BoxLevelController* ctrl = BoxLevelController::instance;
    const bool show = !ctrl || ctrl->showBlockNumbers;
    SpriteRenderer* badge = _numberBadge.Get();
    if (!badge) return;
    GameObject* badgeObject = badge->gameObject();
    if (!show) {
        if (badgeObject->activeSelf()) badgeObject->SetActive(false);
        return;
    }
    if (!badgeObject->activeSelf()) badgeObject->SetActive(true);
    if (SpriteRenderer* sign = _numberSign.Get()) {
        // Sprites are stored from number 1 on, so the number 3 uses index 2. A number outside the
        // list hides the sign and is logged once per block, not on each refresh.
        const bool known = _number >= 1 && _number <= static_cast<int>(_signSprites.size());
        if (known) {
            sign->SetSprite(_signSprites[static_cast<std::size_t>(_number - 1)]);
            sign->SetEnabled(true);
        } else {
            if (!signWarned_) {
                Log::Warningf("NumberBlock: no sign sprite for number {} ({} sprites)", _number, _signSprites.size());
                signWarned_ = true;
            }
            sign->SetEnabled(false);
        }
    }
}

// Works on the cached positions, not the live transforms. A block without cells gives the origin
// rather than the huge start value of the search.
glm::vec2 NumberBlock::MinCorner() const {
    if (_cellPositions.empty()) return glm::vec2(0.0f);
    glm::vec2 m(std::numeric_limits<float>::max());
    for (const glm::vec2& p : _cellPositions) m = glm::min(m, p);
    return m;
}

glm::vec2 NumberBlock::MaxCorner() const {
    if (_cellPositions.empty()) return glm::vec2(0.0f);
    glm::vec2 m(std::numeric_limits<float>::lowest());
    for (const glm::vec2& p : _cellPositions) m = glm::max(m, p);
    return m;
}

void NumberBlock::PlaceShadows() {
    // All cells share one shadow line at the underside of the lowest row: with the lowest centres
    // at -3 it lies at -3.75, for the upper cells too.
    const float y = MinCorner().y - kHalfCell;
    for (BoxCell* cell : _cells) cell->SetShadowY(y);
}

void NumberBlock::UpdateSeams() {
    for (BoxCell* cell : _cells) cell->UpdateSeamEdges();
}

// With pick set, the first cell found in the lowest row becomes the anchor. Without it the caller
// has already set _anchor, and only the offsets of the other cells are taken anew. Either way the
// cells must stand in their proper shape at this moment, since later moves rebuild the shape from
// these offsets.
void NumberBlock::ChooseAnchor(bool pick) {
    if (pick) {
        const float m = MinCorner().y;
        for (BoxCell* cell : _cells) {
            if (SameHeight(cell->transform()->position().y, m)) {
                _anchor = cell->gameObject();
                break;
            }
        }
    }
    GameObject* anchor = _anchor.Get();
    if (!anchor) return;
    for (BoxCell* cell : _cells)
        if (cell->gameObject() != anchor) cell->SetFollowOffset(anchor);
}

void NumberBlock::ResetShadows() {
    if (!_anchor) return;
    const bool visible = AnchorPosition(_anchor).y <= kBoardJudgeY;
    for (BoxCell* cell : _cells) cell->SetShadowVisible(visible);
}

// Called on each dragged frame, so it compares with _shadowsShown first and touches the cells only
// when the anchor has changed sides of kBoardJudgeY.
void NumberBlock::UpdateShadows() {
    if (!_anchor) return;
    const bool high = AnchorPosition(_anchor).y > kBoardJudgeY;
    if (high == !_shadowsShown) return;
    for (BoxCell* cell : _cells) cell->SetShadowVisible(!high);
    _shadowsShown = !high;
}

// Used both for raising and for setting down: order and height say which. The badge and the sign
// get higher orders than the one passed, with the sign above the badge so that the number stays
// readable.
void NumberBlock::LiftBlock(int order, float height, const glm::vec3& shadowScale, float duration, bool dust) {
    if (SpriteRenderer* badge = _numberBadge.Get()) {
        badge->SetSortingOrder(order + 10);
        Tweens::LocalMoveY(badge->transform(), height, duration).SetEase(Ease::OutBack);
    }
    if (SpriteRenderer* sign = _numberSign.Get()) sign->SetSortingOrder(order + 12);
    for (BoxCell* cell : _cells) cell->Lift(order, height, shadowScale, duration);

    ParticleSystem* left = _dustLeft.Get();
    ParticleSystem* right = _dustRight.Get();
    if (!dust) {
        if (left && left->isPlaying()) left->Stop();
        if (right && right->isPlaying()) right->Stop();
        return;
    }
    if (_cellPositions.empty()) return;
    // The dust comes from the two ends of the bottom row alone, so an overhanging upper cell does
    // not count. Bottom cells at x = 0 and 1.5 put it at -0.5 and 2. The cached positions must be
    // fresh here, which is why Drop refreshes the block before it asks for dust.
    const float b = MinCorner().y;
    float xl = std::numeric_limits<float>::max();
    float xr = std::numeric_limits<float>::lowest();
    for (const glm::vec2& p : _cellPositions) {
        if (!SameHeight(p.y, b)) continue;
        xl = std::min(xl, p.x);
        xr = std::max(xr, p.x);
    }
    if (left) {
        left->transform()->SetPosition({xl - 0.5f, b - kHalfCell, 0.0f});
        left->Play();
    }
    if (right) {
        right->transform()->SetPosition({xr + 0.5f, b - kHalfCell, 0.0f});
        right->Play();
    }
}

// Only the anchor is snapped, and the others are placed relative to it. Snapping each cell by
// itself could round neighbours differently and break the shape. With snap off, the anchor stays
// exactly where the caller put it, as a landing on the board needs.
void NumberBlock::SnapAndFollow(bool tallRows, bool snap) {
    GameObject* anchor = _anchor.Get();
    if (!anchor) return;
    if (snap)
        if (auto* cell = anchor->GetComponent<BoxCell>()) cell->SnapToGrid(tallRows);
    for (BoxCell* cell : _cells)
        if (cell->gameObject() != anchor) cell->FollowWithOffset(anchor);
}

// Takes the block and its cells out of play together. It matches cells against _cells, so that
// list must still be current. A merge must not use it: there the cells stay in play under another
// block.
void NumberBlock::Unregister() {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;
    std::erase_if(ctrl->blocks, [this](const Ref<NumberBlock>& b) { return b.Get() == this; });
    std::erase_if(ctrl->cells, [this](const Ref<BoxCell>& c) {
        return std::find(_cells.begin(), _cells.end(), c.Get()) != _cells.end();
    });
}

void NumberBlock::RecordShape() {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;
    const int question = ctrl->questionIndex;
    if (question < 1 || question > BoxLevelController::kQuestionCount) return;
    std::vector<glm::vec2> shape;
    shape.reserve(_cells.size());
    for (BoxCell* cell : _cells) {
        // Local positions are relative to the pivot, so the stored shape does not depend on where
        // the block stood.
        glm::vec3 p = cell->transform()->localPosition();
        shape.push_back({p.x, p.y});
    }
    auto& table = SaveData::questionShapes;
    // The first question starts a new table and drops the shapes of an earlier run.
    if (question == 1) table.assign(BoxLevelController::kQuestionCount, {});
    // A level entered past its first question still gets a whole table.
    if (table.size() < static_cast<std::size_t>(BoxLevelController::kQuestionCount))
        table.resize(BoxLevelController::kQuestionCount);
    table[static_cast<std::size_t>(question - 1)] = std::move(shape);
}

void NumberBlock::ShrinkAndDestroy() {
    TweenHelper::TweenScaleTo(gameObject(), 0.3f, glm::vec3(0.0f), TweenHelper::Method::EaseInOut,
                              TweenHelper::Style::Once, 0.0f);
    // The delay equals the length of the shrink, so the object goes just as it reaches zero size;
    // change both together.
    Destroy(gameObject(), 0.3f);
}

// ---------------------------------------------------------------------------
// Positions into reused buffers

const std::vector<glm::vec3>& NumberBlock::OwnCellPositions() const {
    ownCellPos_.clear();
    for (BoxCell* cell : _cells) ownCellPos_.push_back(cell->transform()->position());
    return ownCellPos_;
}

const std::vector<glm::vec3>& NumberBlock::OwnBodyPositions() const {
    ownBodyPos_.clear();
    for (BoxCell* cell : _cells) ownBodyPos_.push_back(cell->BodyPosition());
    return ownBodyPos_;
}

// Reads the raw pointers in _otherCells, which are gathered at pick-up and during a fall. That
// list has to be taken afresh once cells may have left play.
const std::vector<glm::vec3>& NumberBlock::OtherCellPositions() const {
    otherCellPos_.clear();
    for (BoxCell* cell : _otherCells) otherCellPos_.push_back(cell->transform()->position());
    return otherCellPos_;
}

// ---------------------------------------------------------------------------
// Drag

Routine NumberBlock::PickUp() {
    Ref<NumberBlock> self(this);
    // The press and its release may both come before the pick-up takes hold.
    // Stopping the routine (its cell gone or put away) ends the wait too.
    struct Pending {
        Ref<NumberBlock> block;
        // Runs on every way out of the routine, including a stop during the wait, so neither flag
        // can linger into the next press. The Ref covers a block that was destroyed meanwhile.
        ~Pending() {
            if (NumberBlock* b = block.Get()) b->pickUpPending_ = b->releasedEarly_ = false;
        }
    } pending{self};
    pickUpPending_ = true;
    releasedEarly_ = false;
    co_await WaitForEndOfFrame();
    if (!self) co_return;
    pickUpPending_ = false;
    Play("click_number");
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl)
        _otherCells = ctrl->GetCellsExcept(_cells);
    else
        _otherCells.clear();
    // Both are kept before the drag starts, because TryPlaceOnBoard can switch the anchor, and the
    // position means nothing without the cell it belongs to.
    _homePosition = AnchorPosition(_anchor);
    homeAnchor_ = _anchor;
    BeginDrag();
    LiftBlock(kHeldOrder, kLift, glm::vec3(0.9f, 0.8f, 1.0f), 0.13f, false);
    RefreshOtherContacts();
    if (releasedEarly_) {
        // No finger holds the block: it sits down again where it was.
        releasedEarly_ = false;
        EndDrag();
        ReturnHome();
        if (ctrl) ctrl->RefreshContactEdges();
    }
}

void NumberBlock::ReturnHome() {
    // A board preview may have moved the anchor to another cell: the home
    // position is that of the cell that anchored at pick-up.
    if (homeAnchor_ && homeAnchor_ != _anchor) {
        _anchor = homeAnchor_;
        // The offsets must be taken for the restored anchor while the shape is still whole; moving
        // the anchor first would record a torn shape.
        ChooseAnchor(false);
    }
    if (GameObject* anchor = _anchor.Get()) anchor->transform()->SetPosition(_homePosition);
    SnapAndFollow(true, true);
    RefreshBlock();
    LiftBlock(kRestOrder, 0.0f, glm::vec3(1.0f), 0.13f, false);
}

void NumberBlock::BeginDrag() {
    const glm::vec3 block = transform()->position();
    BoxLevelController* ctrl = BoxLevelController::instance;
    _fingerPosition = ctrl ? ctrl->FingerWorldPosition() : block;
    // Keeping the distance between finger and pivot stops the block from jumping so that its pivot
    // sits under the finger.
    _grabOffset = _fingerPosition - block;
    // The limits are for the pivot, but let the outermost cells pass the grid by 0.7. With
    // _gridMin.x at 0 and the pivot 1.5 right of the leftmost cell, the pivot may go down to 0.8,
    // which puts that cell at -0.7. There is no upper limit for y, since the board is reached by
    // dragging upward.
    _xLimits = {_gridMin.x + (block.x - MinCorner().x) - 0.7f, _gridMax.x + (block.x - MaxCorner().x) + 0.7f};
    _minY = _gridMin.y + (block.y - MinCorner().y) - 0.7f;
    _dragging = true;
    _dropGap = 0.0f;
}

// Clearing the gap here means that CanLand, when Drop calls it afterwards, tests the spot where
// the block is and not one further down.
void NumberBlock::EndDrag() {
    _dragging = false;
    _grabOffset = glm::vec3(0.0f);
    _dropGap = 0.0f;
}

void NumberBlock::RefreshOtherContacts() {
    for (BoxCell* cell : _otherCells) cell->UpdateContactEdges(&_otherCells);
}

void NumberBlock::Update() {
    if (!_dragging) return;
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl) return;  // the finger is only known through the controller

    _fingerPosition = ctrl->FingerWorldPosition();
    glm::vec3 p = _fingerPosition - _grabOffset;
    if (p.x <= _xLimits.x)
        p.x = _xLimits.x;
    else if (p.x >= _xLimits.y)
        p.x = _xLimits.y;
    if (p.y <= _minY) p.y = _minY;
    p.z = 0.0f;
    transform()->SetPosition(p);

    UpdateShadows();
    // Above the judging height the board comes first, and only a right number may be placed there.
    // If no placing is possible, control goes on to the search for a block to merge with.
    if (AnchorPosition(_anchor).y > kBoardJudgeY) {
        if (ctrl->IsRightNumber(_number)) {
            ctrl->SetCarTint(ctrl->rightTint);
            if (TryPlaceOnBoard()) {
                // The pile target goes before the board is marked, because both use _target: once
                // _boardArmed is set, ClearPileTarget does nothing and the old block would keep
                // its contact edges.
                ClearPileTarget();
                MarkBoardSlots();
                return;
            }
        } else {
            ctrl->SetCarTint(ctrl->errorTint);
        }
    } else {
        ctrl->SetCarTint(kNoTint);
    }
    ClearBoardMarks();
    UpdateDropGap();
    UpdatePileTarget();
}

bool NumberBlock::IsOverSlotColumn() const {
    NumberBoard* board = _board.Get();
    if (!board) return false;
    const auto& own = OwnCellPositions();
    for (Transform* slot : board->SlotTransforms()) {
        const glm::vec3 s = slot->position();
        for (const glm::vec3& c : own)
            if (std::abs(c.x - s.x) < kHalfCell) return true;
    }
    return false;
}

// A cell in a slot's column must be more than 0.25 above that slot. A cell level with or below it
// also fails, so a block cannot be placed from underneath.
bool NumberBlock::IsClearOfSlots() const {
    NumberBoard* board = _board.Get();
    if (!board) return true;
    const auto& own = OwnCellPositions();
    for (Transform* slot : board->SlotTransforms()) {
        const glm::vec3 s = slot->position();
        for (const glm::vec3& c : own)
            if (std::abs(c.x - s.x) < kHalfCell && c.y - s.y <= 0.25f) return false;
    }
    return true;
}

// Finds where the block would come to rest if lowered straight onto the slots. Among the cells
// level with the anchor, the one with the smallest gap to a slot below decides the landing and
// becomes the new anchor.
bool NumberBlock::TryPlaceOnBoard() {
    NumberBoard* board = _board.Get();
    if (!board || _cells.empty()) return false;
    if (!IsOverSlotColumn() || !IsClearOfSlots()) return false;

    const float anchorY = AnchorPosition(_anchor).y;
    const auto& own = OwnCellPositions();
    const auto& slots = board->SlotTransforms();
    _boardGap = 100.0f;
    _slotCell = nullptr;
    for (Transform* slot : slots) {
        const glm::vec3 s = slot->position();
        for (std::size_t i = 0; i < own.size(); ++i) {
            const glm::vec3& c = own[i];
            const float dy = c.y - s.y;
            if (std::abs(c.x - s.x) < kHalfCell && SameHeight(c.y, anchorY) && dy < _boardGap) {
                _boardGap = dy;
                _slotPosition = s;
                _slotCell = _cells[i]->gameObject();
            }
        }
    }
    if (!_slotCell) return false;  // no bottom cell over a slot
    // Upper cells may meet a higher slot first. If the bottom row has a gap of 2 but an
    // overhanging cell only 1.5, the block would stop early with its bottom row in the air, so the
    // placing is refused.
    for (Transform* slot : slots) {
        const glm::vec3 s = slot->position();
        for (const glm::vec3& c : own)
            if (std::abs(c.x - s.x) < kHalfCell && c.y - s.y < _boardGap - 0.01f) return false;
    }
    // A slot's position marks the underside of the cell standing on it: a slot at y = 5 puts the
    // cell's centre at 5.75.
    _landingPosition = _slotPosition + glm::vec3(0.0f, kHalfCell, 0.0f);
    _anchor = _slotCell;
    ChooseAnchor(false);
    return true;
}

void NumberBlock::MarkBoardSlots() {
    NumberBoard* board = _board.Get();
    if (!board) return;
    // The extra 0.01 lets the cell that defined the gap pass the reach test despite rounding.
    const float reach = _boardGap + 0.01f;
    const auto& slots = board->SlotTransforms();
    for (BoxCell* cell : _cells) cell->UpdateBottomEdge(&slots, reach);
    const int count = static_cast<int>(board->_slots.size());
    for (int i = 0; i < count; ++i) board->MarkSlot(i, &_cells, reach);
    if (_target.Get() != board->_boxContainer.Get()) _target = board->_boxContainer;
    _boardArmed = true;
}

void NumberBlock::ClearBoardMarks() {
    if (!_boardArmed) return;
    NumberBoard* board = _board.Get();
    // If _target is something other than the container, the marks and the target are left alone.
    if (board && _target.Get() != board->_boxContainer.Get()) return;
    if (board) {
        for (BoxCell* cell : _cells) cell->UpdateBottomEdge(nullptr, 0.0f);
        const int count = static_cast<int>(board->_slots.size());
        for (int i = 0; i < count; ++i) board->MarkSlot(i, nullptr, 0.0f);
    }
    _target = nullptr;
    _boardArmed = false;
    _boardGap = 0.0f;
}

// Undoes the marks on both sides. The target's cells are compared with _otherCells, which lacks
// this block's cells, so their edges look as they would without it.
void NumberBlock::LeaveTarget() {
    for (BoxCell* cell : _cells) {
        cell->bottomReach = 0.0f;
        cell->UpdateContactEdges(nullptr);
    }
    if (Transform* t = _target.Get())
        if (auto* u = t->GetComponent<NumberBlock>())
            for (BoxCell* cell : u->_cells) {
                cell->topReach = 0.0f;
                cell->UpdateContactEdges(&_otherCells);
            }
    _target = nullptr;
    _pileArmed = false;
}

void NumberBlock::ClearPileTarget() {
    if (_boardArmed || !_target) return;
    LeaveTarget();
}

// Works out how far a block held above the low rows may sink to come within reach of the cells
// under it. Only cells in the same column count, no lower than 1.5 below the top low row, and the
// nearest one wins.
void NumberBlock::UpdateDropGap() {
    const float anchorY = AnchorPosition(_anchor).y;
    if (AtOrBelow(anchorY, _gridMax.y)) return;
    float b = anchorY - _gridMax.y + 2.0f;
    bool found = false;
    const auto& bodies = OwnBodyPositions();
    const auto& others = OtherCellPositions();
    for (const glm::vec3& p : bodies) {
        for (const glm::vec3& q : others) {
            const float dy = p.y - q.y;
            if (dy > 0.0f && std::abs(p.x - q.x) <= kHalfCell && q.y >= _gridMax.y - 1.5f && dy <= b + 0.01f) {
                b = dy;
                found = true;
            }
        }
    }
    // Reach is 2.25, so a nearest cell 3 below gives 3 + 0.01 - 2.25 = 0.76. The extra 0.01 makes
    // the strict test in FindPileTarget hold: 3 < 0.76 + 2.25. A cell already within reach gives a
    // negative value and so no gap.
    const float g = b + 0.01f - 2.25f;
    _dropGap = (found && g >= 0.0f) ? g : 0.0f;
}

// The first cell within reach names a candidate, and a cell closer than 1.5 in the same row or
// column replaces it. The search also resets _dropGap to 0 when a cell is within 2.25 without any
// sinking, so UpdateDropGap has to run before it.
Transform* NumberBlock::FindPileTarget() {
    const auto& bodies = OwnBodyPositions();
    const auto& others = OtherCellPositions();
    Transform* parent = nullptr;
    for (const glm::vec3& p : bodies) {
        for (std::size_t j = 0; j < others.size(); ++j) {
            const float dx = std::abs(others[j].x - p.x);
            const float dy = std::abs(others[j].y - p.y);
            if (!parent && ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < _dropGap + 2.25f)))
                parent = _otherCells[j]->transform()->parent();
            if ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < 2.25f)) _dropGap = 0.0f;
            if (parent && ((dy < kHalfCell && dx < 1.5f) || (dx < kHalfCell && dy < 1.5f)))
                parent = _otherCells[j]->transform()->parent();
        }
    }
    // The gap may have been zeroed after the candidate was chosen. One picked at a distance of 3
    // through a gap of 0.76 is out of reach again once a side neighbour has cleared the gap, so it
    // is tested once more.
    if (!parent || IsApartFrom(parent)) return nullptr;
    return parent;
}

bool NumberBlock::IsApartFrom(Transform* block) const {
    if (!block) return true;
    auto* u = block->GetComponent<NumberBlock>();
    if (!u) return true;  // not a number block: nothing to merge with
    const auto& bodies = OwnBodyPositions();
    for (BoxCell* cell : u->_cells) {
        const glm::vec3 q = cell->transform()->position();
        for (const glm::vec3& p : bodies) {
            const float dx = std::abs(q.x - p.x);
            const float dy = std::abs(q.y - p.y);
            if ((dy < kHalfCell && dx < 2.25f) || (dx < kHalfCell && dy < _dropGap + 2.25f)) return false;
        }
    }
    return true;
}

void NumberBlock::UpdatePileTarget() {
    // While the snapped spot is taken, the earlier target and landing position stay as they are.
    if (!CanLand()) return;
    Transform* t = FindPileTarget();
    if (_target && _target.Get() != t) LeaveTarget();
    // A new target is only stored at the end of the method and gets armed when a later update
    // finds it again, so a block brushed for a single frame is not merged with.
    if (t && _target.Get() == t) {
        if (auto* u = t->GetComponent<NumberBlock>()) {
            for (BoxCell* cell : _cells) {
                cell->bottomReach = _dropGap;
                cell->UpdateContactEdges(&u->_cells);
            }
            // The target's cells are compared with all cells in play but their own, which brings
            // in the held block's cells where the controller lists them.
            targetRest_.clear();
            if (BoxLevelController* ctrl = BoxLevelController::instance)
                for (const Ref<BoxCell>& r : ctrl->cells)
                    if (BoxCell* c = r.Get(); c && std::find(u->_cells.begin(), u->_cells.end(), c) == u->_cells.end())
                        targetRest_.push_back(c);
            for (BoxCell* cell : u->_cells) {
                cell->topReach = _dropGap;
                cell->UpdateContactEdges(&targetRest_);
            }
            _landingPosition = AnchorPosition(_anchor) + glm::vec3(0.0f, -_dropGap, 0.0f);
            _pileArmed = true;
        }
    }
    if (_target.Get() != t) _target = t;
}

// Tests the grid spots the cells would snap to after sinking by _dropGap; a single occupied spot
// is enough to refuse the landing.
bool NumberBlock::CanLand() const {
    const auto& others = OtherCellPositions();
    const glm::vec3 down(0.0f, -_dropGap, 0.0f);
    for (BoxCell* cell : _cells) {
        const glm::vec3 s = cell->GetSnappedPosition(down);
        for (const glm::vec3& q : others)
            if (SameSpot(s, q)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Release and fall

Routine NumberBlock::Drop() {
    Ref<NumberBlock> self(this);
    co_await WaitForEndOfFrame();
    if (!self) co_return;

    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl) ctrl->inputReady = false;
    // The landing position was stored with the gap already subtracted, so clearing the gap here
    // does not shift it.
    EndDrag();
    if (ctrl) ctrl->SetCarTint(kNoTint);

    NumberBoard* board = _board.Get();
    NumberBlock* mergeInto = nullptr;
    if (_pileArmed)
        if (Transform* t = _target.Get()) mergeInto = t->GetComponent<NumberBlock>();

    if (_boardArmed && board) {
        Play("fall_ground_number");
        if (GameObject* anchor = _anchor.Get())
            anchor->transform()->SetPosition(_landingPosition + glm::vec3(0.0f, 0.05f, 0.0f));
        SnapAndFollow(true, false);
        CollectCells();
        CenterOnCells();
        LiftBlock(kBoardOrder, 0.0f, glm::vec3(1.0f), 0.03f, false);
        // The container is read from _target, so this has to come before ClearBoardMarks sets
        // _target to null. Leaving the controller's lists comes before the others start to fall,
        // so the delivered block is no longer in play by then.
        if (Transform* container = _target.Get()) transform()->SetParent(container, true);
        Unregister();
        ClearBoardMarks();
        StartOthersFalling();
        StartRoutine(board->RideOut());
        co_return;  // the input stays closed until the next question is built
    }

    if (mergeInto) {
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("number_pile", false, 1.0f, 1.0f);
        if (GameObject* anchor = _anchor.Get()) anchor->transform()->SetPosition(_landingPosition);
        SnapAndFollow(true, true);
        LiftBlock(kRestOrder, 0.0f, glm::vec3(1.0f), 0.03f, false);
        // The cells change parents before the refresh, because the other block finds its cells by
        // walking its own children. Its number then becomes the sum of both: 3 merged into 4 gives
        // 7.
        for (BoxCell* cell : _cells) cell->transform()->SetParent(mergeInto->transform(), true);
        mergeInto->RefreshBlock();
        if (ctrl) {
            ctrl->RefreshContactEdges();
            // Only the block leaves the list; its cells live on in the other block and must still
            // count as in play.
            std::erase_if(ctrl->blocks, [this](const Ref<NumberBlock>& b) { return b.Get() == this; });
        }
        // This block's object goes at the end of the frame: the falls run on
        // the block that now holds the cells, so they finish.
        StartOthersFallingOn(mergeInto);
        co_await WaitForEndOfFrame();
        if (self) Destroy(gameObject());
        co_await WaitForEndOfFrame();
    } else {
        Play("fall_ground_number");
        // No board and no merge: the block is put down where it is if its snapped cells are free,
        // otherwise it goes back to where it was picked up.
        if (CanLand()) {
            SnapAndFollow(false, true);
            StartOthersFalling();
            RefreshBlock();
            LiftBlock(kRestOrder, 0.0f, glm::vec3(1.0f), 0.13f, true);
        } else {
            ReturnHome();
        }
        if (ctrl) ctrl->RefreshContactEdges();
        co_await WaitForEndOfFrame();
    }
    // This block may be gone by now: only the controller is touched.
    if (BoxLevelController* c = BoxLevelController::instance) c->inputReady = true;
}

void NumberBlock::StartOthersFalling() { StartOthersFallingOn(this); }

void NumberBlock::StartOthersFallingOn(Behaviour* host) {
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (!ctrl || !host) return;
    // The loop walks a copy, so a change to the controller's list while the routines start cannot
    // upset it. The host matters because it runs the falls and must outlive them.
    fallSnapshot_ = ctrl->blocks;
    for (const Ref<NumberBlock>& other : fallSnapshot_) {
        NumberBlock* b = other.Get();
        if (b && b != this) host->StartRoutine(b->Fall());
    }
    fallSnapshot_.clear();
}

// Lowers the block one row per pass while the row below is free, until the anchor reaches the low
// rows. Blocked passes count too, so a block held up by another that is still falling gets further
// tries. Counting from 0, the tenth pass brings the counter to 10 and ends the fall.
Routine NumberBlock::Fall() {
    Ref<NumberBlock> self(this);
    if (!_anchor || AtOrBelow(AnchorPosition(_anchor).y, _gridMax.y)) co_return;
    BoxLevelController* ctrl = BoxLevelController::instance;
    if (ctrl)
        _otherCells = ctrl->GetCellsExcept(_cells);
    else
        _otherCells.clear();
    _falling = true;
    while (true) {
        if (!_falling) co_return;
        if (CanFallOneRow()) {
            if (GameObject* anchor = _anchor.Get())
                anchor->transform()->SetPosition(anchor->transform()->position() - glm::vec3(0.0f, kGridPitch, 0.0f));
            SnapAndFollow(true, true);
            // The cached positions and shadows must follow each row, and the contact edges of all
            // blocks depend on the new neighbours.
            RefreshBlock();
            if (BoxLevelController* c = BoxLevelController::instance) c->RefreshContactEdges();
        }
        ++_fallSteps;
        if (_fallSteps > 9) {
            _falling = false;
            _fallSteps = 0;
        }
        if (!_anchor || AtOrBelow(AnchorPosition(_anchor).y, _gridMax.y)) {
            _falling = false;
            // Set back so that the next fall gets its full number of passes.
            _fallSteps = 0;
        }
        co_await WaitForSeconds(0.01f);
        if (!self) co_return;
        // Cells may have left play meanwhile (a delivered or cleared block):
        // take the cells in play afresh.
        if (BoxLevelController* c = BoxLevelController::instance)
            _otherCells = c->GetCellsExcept(_cells);
        else
            _otherCells.clear();
    }
}

// One blocked cell holds up the whole block, since its cells move together. The block's own cells
// are not in _otherCells and so cannot block it.
bool NumberBlock::CanFallOneRow() const {
    const auto& others = OtherCellPositions();
    for (BoxCell* cell : _cells) {
        const glm::vec3 below = cell->transform()->position() - glm::vec3(0.0f, kGridPitch, 0.0f);
        for (const glm::vec3& q : others)
            if (SameSpot(below, q)) return false;
    }
    return true;
}

}  // namespace dm
