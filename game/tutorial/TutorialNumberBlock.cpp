#include "game/tutorial/TutorialNumberBlock.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenAlpha.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/Skateboard.h"
#include "game/display/TweenHelper.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialDirector.h"
#include "game/tutorial/TutorialHandGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dm {
namespace {

// A held block's boxes may go this far beyond the outer columns and under the first floor row.
constexpr float kDragMargin = 0.7f;
// A falling block gives up after this many frames.
constexpr int kMaxFallFrames = 20;

TutorialBoxGrid* Grid() { return TutorialBoxGrid::instance; }

void PlayOneShot(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound(name, 1.0f, 1.0f);
}

void PlayTracked(const char* name) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(name, false, 1.0f, 1.0f);
}

glm::vec3 PositionOf(const TutorialBoxCell* c) { return c->transform()->position(); }

}  // namespace

void TutorialNumberBlock::Describe(Reflect<TutorialNumberBlock>& r) {
    r.Field("badge", &TutorialNumberBlock::badge);
    r.Field("digit", &TutorialNumberBlock::digit);
    r.Field("digitSprites", &TutorialNumberBlock::digitSprites);
    r.Field("dustLeft", &TutorialNumberBlock::dustLeft);
    r.Field("dustRight", &TutorialNumberBlock::dustRight);
    r.Field("handGuide", &TutorialNumberBlock::handGuide);
    r.Field("director", &TutorialNumberBlock::director);
    r.Field("hint", &TutorialNumberBlock::hint);
}

TutorialNumberBlock* TutorialNumberBlock::BlockOf(Transform* blockObject) {
    return blockObject ? blockObject->gameObject()->GetComponent<TutorialNumberBlock>() : nullptr;
}

glm::vec3 TutorialNumberBlock::AnchorPosition() const {
    if (GameObject* a = anchor.Get()) return a->transform()->position();
    return glm::vec3(0.0f);
}

// ---- life in play -----------------------------------------------------------

void TutorialNumberBlock::Start() {
    TutorialBoxGrid* grid = Grid();
    if (!grid) {
        Log::Warning("tutorial block: there is no tutorial grid; the block stays where it is");
        return;
    }
    grid->blocks.push_back(this);
    skateboard = grid->skateboard;
    gridMin = {grid->columns.empty() ? 0.0f : grid->columns.front(), grid->floorRows.front()};
    gridMax = {grid->columns.empty() ? 0.0f : grid->columns.back(), grid->floorRows.back()};
    RefreshBlock();
    // The cells of this block may start after it in this frame: they are
    // listed now, once, so that the first contact refresh sees them.
    for (TutorialBoxCell* c : cells)
        if (std::find(grid->cells.begin(), grid->cells.end(), c) == grid->cells.end()) grid->cells.push_back(c);
    SetLift(kRestOrder, 0.0f, glm::vec3(1.0f), 0.13f, false);
    grid->RefreshContactEdges();
}

void TutorialNumberBlock::OnDestroy() {
    if (TutorialBoxGrid* grid = Grid()) grid->Forget(this);
}

void TutorialNumberBlock::Unregister() {
    TutorialBoxGrid* grid = Grid();
    if (!grid) return;
    grid->Forget(this);
    for (TutorialBoxCell* c : cells) grid->Forget(c);
}

void TutorialNumberBlock::Vanish() {
    TweenHelper::TweenScaleTo(gameObject(), 0.3f, glm::vec3(0.0f), UITweener::Method::EaseInOut,
                              UITweener::Style::Once, 0.0f);
    Destroy(gameObject(), 0.3f);
}

// ---- shape ------------------------------------------------------------------

void TutorialNumberBlock::RefreshBlock() {
    CollectCells();
    Recenter();
    // The shadows lie at the bottom edge of the lowest row.
    if (!cellPositions.empty()) {
        float low = cellPositions.front().y;
        for (const glm::vec2& p : cellPositions) low = std::min(low, p.y);
        for (TutorialBoxCell* c : cells) c->SetShadowY(low - kHalfCell);
    }
    for (TutorialBoxCell* c : cells) c->RefreshEdges();
    UpdateAnchor(true);
    UpdateShadows();
}

void TutorialNumberBlock::CollectCells() {
    cells.clear();
    cellPositions.clear();
    for (TutorialBoxCell* c : GetComponentsInChildren<TutorialBoxCell>(false)) {
        cells.push_back(c);
        const glm::vec3 p = PositionOf(c);
        cellPositions.push_back({p.x, p.y});
        c->block = this;
        c->lowerGap = 0.0f;
        c->upperGap = 0.0f;
    }
}

void TutorialNumberBlock::Recenter() {
    if (cellPositions.empty()) return;
    glm::vec2 lo = cellPositions.front(), hi = cellPositions.front();
    for (const glm::vec2& p : cellPositions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    minCorner_ = lo;
    maxCorner_ = hi;
    const glm::vec2 c = (lo + hi) * 0.5f;
    // The nearest entry; on equal distances the last one wins.
    std::size_t nearest = 0;
    float d = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < cellPositions.size(); ++i) {
        const float di = glm::length(cellPositions[i] - c);
        if (di <= d) {
            d = di;
            nearest = i;
        }
    }
    int k = 0;
    for (const glm::vec2& p : cellPositions)
        if (std::fabs(glm::length(p - c) - d) < 0.1f) ++k;
    // A domino or a 2x2 square is centred; any other shape is pivoted on
    // the box nearest its middle.
    const bool centred = (d < 0.9f && k == 2) || (d < 1.2f && k == 4);
    const glm::vec2 pivot = centred ? c : cellPositions[nearest];
    transform()->SetPosition(Flat(pivot));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->transform()->SetPosition(Flat(cellPositions[i]));

    TutorialBoxGrid* grid = Grid();
    GameObject* badgeObject = badge ? badge->gameObject() : nullptr;
    if (grid && grid->showNumbers) {
        if (badgeObject && !badgeObject->activeSelf()) badgeObject->SetActive(true);
        number = 0;
        for (const TutorialBoxCell* cell : cells) number += cell->value;
        const std::size_t entry = static_cast<std::size_t>(number - 1);
        if (number >= 1 && entry < digitSprites.size()) {
            if (SpriteRenderer* d2 = digit.Get()) d2->SetSprite(digitSprites[entry]);
        } else if (!digitWarned_) {
            digitWarned_ = true;
            Log::Warningf("tutorial block {}: no digit picture for the number {} ({} pictures)", gameObject()->name(),
                          number, digitSprites.size());
        }
    } else if (badgeObject && badgeObject->activeSelf()) {
        badgeObject->SetActive(false);
    }
}

void TutorialNumberBlock::UpdateAnchor(bool pick) {
    if (cells.empty()) return;
    if (pick) {
        float low = cellPositions.front().y;
        for (const glm::vec2& p : cellPositions) low = std::min(low, p.y);
        // The cells stand where Recenter put them: their world y read back
        // through the block's transform may differ from the record in the
        // last bits, so the row is found with the grid's equality.
        TutorialBoxCell* pickCell = cells.front();
        for (TutorialBoxCell* c : cells)
            if (SameHeight(PositionOf(c).y, low)) {
                pickCell = c;
                break;
            }
        anchor = pickCell->gameObject();
    }
    GameObject* a = anchor.Get();
    for (TutorialBoxCell* c : cells)
        if (c->gameObject() != a) c->StoreOffset(a);
}

void TutorialNumberBlock::UpdateShadows() {
    const float y = AnchorPosition().y;
    if (y > kSkateboardZoneY && shadowsShown) {
        for (TutorialBoxCell* c : cells) c->SetShadowVisible(false);
        shadowsShown = false;
    } else if (y <= kSkateboardZoneY && !shadowsShown) {
        for (TutorialBoxCell* c : cells) c->SetShadowVisible(true);
        shadowsShown = true;
    }
}

void TutorialNumberBlock::SetLift(int order, float height, const glm::vec3& shadowScale, float duration, bool dust) {
    if (SpriteRenderer* b = badge.Get()) {
        b->SetSortingOrder(order + 10);
        Tweens::LocalMoveY(b->transform(), height, duration).SetEase(Ease::OutBack);
    }
    if (SpriteRenderer* d = digit.Get()) d->SetSortingOrder(order + 12);
    for (TutorialBoxCell* c : cells) c->Lift(order, height, shadowScale, duration);
    if (!dust || cellPositions.empty()) {
        for (const Ref<ParticleSystem>* p : {&dustLeft, &dustRight})
            if (ParticleSystem* ps = p->Get(); ps && ps->isPlaying()) ps->Stop();
        return;
    }
    float y = cellPositions.front().y;
    for (const glm::vec2& p : cellPositions) y = std::min(y, p.y);
    float xl = 100.0f, xr = -100.0f;
    for (const glm::vec2& p : cellPositions)
        if (SameHeight(p.y, y)) {
            xl = std::min(xl, p.x);
            xr = std::max(xr, p.x);
        }
    if (ParticleSystem* l = dustLeft.Get()) {
        l->transform()->SetPosition({xl - 0.5f, y - kHalfCell, 0.0f});
        l->Play();
    }
    if (ParticleSystem* r = dustRight.Get()) {
        r->transform()->SetPosition({xr + 0.5f, y - kHalfCell, 0.0f});
        r->Play();
    }
}

void TutorialNumberBlock::SnapBlock(bool allRows, bool snapAnchor) {
    TutorialBoxCell* a = anchor ? anchor->GetComponent<TutorialBoxCell>() : nullptr;
    if (snapAnchor && a) a->SnapToGrid(allRows);
    for (TutorialBoxCell* c : cells)
        if (c != a) c->FollowAnchor(anchor.Get());
}

// ---- pick-up and drag ---------------------------------------------------------

void TutorialNumberBlock::PickUp() {
    TutorialBoxGrid* grid = Grid();
    if (!grid || cells.empty()) return;
    if (TutorialHandGuide* guide = handGuide.Get()) guide->PauseGuide();
    PlayOneShot("click_number");
    otherCells = grid->GetCellsExcept(cells);
    homePosition = AnchorPosition();
    homeAnchor_ = anchor;
    // The drag limits, from the block's place at the pick-up.
    fingerPosition = grid->FingerWorldPosition();
    const glm::vec3 p = transform()->position();
    grabOffset = fingerPosition - p;
    grabOffset.z = 0.0f;
    rangeX = {gridMin.x + (p.x - minCorner_.x) - kDragMargin, gridMax.x + (p.x - maxCorner_.x) + kDragMargin};
    rangeY = {gridMin.y + (p.y - minCorner_.y) - kDragMargin, gridMax.y + (p.y - maxCorner_.y) + kDragMargin};
    dragging = true;
    grabPending_ = true;
    pileGap = 0.0f;
    SetLift(kHeldOrder, 0.5f, {0.9f, 0.8f, 1.0f}, 0.13f, false);
    // The contact marks towards the lifted block go.
    for (TutorialBoxCell* c : otherCells) c->UpdateEdges(&otherCells);
}

void TutorialNumberBlock::Update() {
    if (dragging) DragStep();
}

void TutorialNumberBlock::DragStep() {
    TutorialBoxGrid* grid = Grid();
    if (!grid) return;
    fingerPosition = grid->FingerWorldPosition();
    if (grabPending_) {
        // A press may be told before the finger's new place is: the grip is
        // taken again where the finger is in the first frame of the drag, so
        // that the block never jumps to where the last touch left off.
        grabPending_ = false;
        grabOffset = fingerPosition - transform()->position();
        grabOffset.z = 0.0f;
    }
    glm::vec3 p = fingerPosition - grabOffset;
    if (p.x <= rangeX.x)
        p.x = rangeX.x;
    else if (p.x >= rangeX.y)
        p.x = rangeX.y;
    if (p.y <= rangeY.x) p.y = rangeY.x;
    p.z = 0.0f;
    transform()->SetPosition(p);
    UpdateShadows();
    if (AnchorPosition().y > kSkateboardZoneY && SkateboardInPlay()) {
        if (TutorialBoxGrid::IsRightNumber(number)) {
            grid->SetCarTint(grid->rightColor);
            if (FitsSkateboard()) {
                LeavePileTarget();
                AttachToSkateboard();
                return;
            }
        } else {
            grid->SetCarTint(grid->errorColor);
        }
    } else {
        grid->SetCarTint(Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    DetachFromSkateboard();
    ComputePileGap();
    TrackPileTarget();
}

bool TutorialNumberBlock::SkateboardInPlay() const {
    const Skateboard* board = skateboard.Get();
    return board && board->gameObject()->activeInHierarchy();
}

// ---- drop --------------------------------------------------------------------

void TutorialNumberBlock::Drop() {
    TutorialBoxGrid* grid = Grid();
    dragging = false;
    grabOffset = glm::vec3(0.0f);
    pileGap = 0.0f;
    if (grid) grid->SetCarTint(Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (overSkateboard)
        LandOnSkateboard();
    else if (overPile)
        LandOnPile();
    else
        LandOnFloor();
}

void TutorialNumberBlock::LandOnFloor() {
    PlayOneShot("fall_ground_number");
    bool dust = false;
    if (LandingFree()) {
        SnapBlock(false, true);
        WakeOthers();
        dust = true;
    } else {
        // The spot is taken: back where it was picked up. The skateboard's
        // preview may have made another cell the anchor; home is where the
        // anchor of the pick-up stood.
        if (homeAnchor_ && homeAnchor_.Get() != anchor.Get()) {
            anchor = homeAnchor_;
            UpdateAnchor(false);
        }
        if (GameObject* a = anchor.Get()) a->transform()->SetPosition(homePosition);
        SnapBlock(true, true);
    }
    RefreshBlock();
    SetLift(kRestOrder, 0.0f, glm::vec3(1.0f), 0.13f, dust);
    if (TutorialBoxGrid* grid = Grid()) grid->RefreshContactEdges();
    // The lesson still waits: the guide shows the gesture again.
    if (TutorialHandGuide* guide = handGuide.Get()) guide->ShowAgain();
}

void TutorialNumberBlock::LandOnPile() {
    TutorialNumberBlock* receiver = BlockOf(target.Get());
    if (!receiver || receiver == this) {
        // The pile target went while the block was held: it lands as on the floor.
        overPile = false;
        target = Ref<Transform>();
        LandOnFloor();
        return;
    }
    PlayTracked("number_pile");
    if (GameObject* a = anchor.Get()) a->transform()->SetPosition(restPosition);
    SnapBlock(true, true);
    SetLift(kRestOrder, 0.0f, glm::vec3(1.0f), 0.03f, false);
    for (TutorialBoxCell* c : cells) c->transform()->SetParent(receiver->transform(), true);
    receiver->FinishPileStep();
    receiver->RefreshBlock();
    TutorialBoxGrid* grid = Grid();
    if (grid) grid->RefreshContactEdges();
    if (grid) grid->Forget(this);
    // The guide that stepped aside for the held block has nothing more to show.
    if (TutorialHandGuide* guide = handGuide.Get()) guide->HideGuide();
    cells.clear();
    Destroy(gameObject());
    WakeOthers();
}

void TutorialNumberBlock::LandOnSkateboard() {
    TutorialBoxGrid* grid = Grid();
    Skateboard* board = skateboard.Get();
    PlayOneShot("fall_ground_number");
    if (grid) grid->blockInputEnabled = false;
    if (GameObject* a = anchor.Get()) a->transform()->SetPosition(restPosition + glm::vec3(0.0f, 0.05f, 0.0f));
    SnapBlock(true, false);
    CollectCells();
    Recenter();
    SetLift(kBoardOrder, 0.0f, glm::vec3(1.0f), 0.03f, false);
    if (Transform* t = target.Get()) transform()->SetParent(t, true);
    Unregister();
    DetachFromSkateboard();
    WakeOthers();
    if (TutorialHandGuide* guide = handGuide.Get()) guide->HideGuide();
    if (board) StartRoutine(board->RideOut());
    FinishLoadStep();
}

// ---- falling ------------------------------------------------------------------

void TutorialNumberBlock::WakeOthers() {
    TutorialBoxGrid* grid = Grid();
    if (!grid) return;
    const std::vector<TutorialNumberBlock*> snapshot = grid->blocks;
    for (TutorialNumberBlock* b : snapshot)
        if (b && b != this) b->CheckFall();
}

void TutorialNumberBlock::CheckFall() {
    TutorialBoxGrid* grid = Grid();
    if (!grid || AnchorPosition().y <= gridMax.y) return;
    otherCells = grid->GetCellsExcept(cells);
    falling = true;
}

bool TutorialNumberBlock::NothingBelow() const {
    for (const TutorialBoxCell* c : cells) {
        const glm::vec3 below = PositionOf(c) + glm::vec3(0.0f, -kGridPitch, 0.0f);
        for (const TutorialBoxCell* o : otherCells)
            if (SameSpot(PositionOf(o), below)) return false;
    }
    return true;
}

void TutorialNumberBlock::LateUpdate() {
    if (!falling) return;
    if (NothingBelow()) {
        if (GameObject* a = anchor.Get()) a->transform()->SetPosition(AnchorPosition() - glm::vec3(0.0f, kGridPitch, 0.0f));
        SnapBlock(true, true);
        RefreshBlock();
        if (TutorialBoxGrid* grid = Grid()) grid->RefreshContactEdges();
    }
    if (++fallFrames > kMaxFallFrames) {
        falling = false;
        fallFrames = 0;
    }
    if (AnchorPosition().y <= gridMax.y) {
        falling = false;
        fallFrames = 0;
    }
}

// ---- targets --------------------------------------------------------------------

std::vector<Transform*> TutorialNumberBlock::SlotTransforms() const {
    std::vector<Transform*> out;
    if (const Skateboard* board = skateboard.Get())
        for (const Ref<Transform>& s : board->slots)
            if (Transform* t = s.Get()) out.push_back(t);
    return out;
}

std::vector<Transform*> TutorialNumberBlock::CellTransforms() const {
    std::vector<Transform*> out;
    for (TutorialBoxCell* c : cells) out.push_back(c->transform());
    return out;
}

bool TutorialNumberBlock::FitsSkateboard() {
    const std::vector<Transform*> slots = SlotTransforms();
    bool overColumn = false, clear = true;
    for (const Transform* s : slots)
        for (const TutorialBoxCell* c : cells) {
            const glm::vec3 cp = PositionOf(c), sp = s->position();
            if (std::fabs(cp.x - sp.x) < kHalfCell) {
                overColumn = true;
                if (cp.y - sp.y <= 0.25f) clear = false;
            }
        }
    if (!overColumn || !clear) return false;

    const float anchorY = AnchorPosition().y;
    slotGap = 100.0f;
    TutorialBoxCell* landing = nullptr;
    for (const Transform* s : slots)
        for (TutorialBoxCell* c : cells) {
            const glm::vec3 cp = PositionOf(c), sp = s->position();
            // Only a strictly smaller gap replaces the choice: on a tie the first pair wins.
            if (std::fabs(cp.x - sp.x) < kHalfCell && SameHeight(cp.y, anchorY) && cp.y - sp.y < slotGap) {
                slotGap = cp.y - sp.y;
                slotPosition = sp;
                landing = c;
            }
        }
    if (!landing) return false;
    // Some other box would reach the board before the bottom row.
    for (const Transform* s : slots)
        for (const TutorialBoxCell* c : cells) {
            const glm::vec3 cp = PositionOf(c), sp = s->position();
            if (std::fabs(cp.x - sp.x) < kHalfCell && cp.y - sp.y < slotGap - 0.01f) return false;
        }
    landingCell = landing->gameObject();
    restPosition = slotPosition + glm::vec3(0.0f, kHalfCell, 0.0f);
    anchor = landing->gameObject();
    UpdateAnchor(false);
    return true;
}

void TutorialNumberBlock::AttachToSkateboard() {
    Skateboard* board = skateboard.Get();
    if (!board) return;
    const std::vector<Transform*> slots = SlotTransforms();
    const std::vector<Transform*> own = CellTransforms();
    const float reach = slotGap + 0.01f;
    for (TutorialBoxCell* c : cells) c->UpdateBottomEdge(&slots, reach);
    for (int i = 0; i < static_cast<int>(board->slots.size()); ++i) board->MarkSlot(i, &own, reach);
    overSkateboard = true;
    target = board->carrier;
}

void TutorialNumberBlock::DetachFromSkateboard() {
    Skateboard* board = skateboard.Get();
    if (!overSkateboard || !board || target.Get() != board->carrier.Get()) return;
    for (TutorialBoxCell* c : cells) c->UpdateBottomEdge(nullptr, 0.0f);
    for (int i = 0; i < static_cast<int>(board->slots.size()); ++i) board->MarkSlot(i, nullptr, 0.0f);
    target = Ref<Transform>();
    overSkateboard = false;
    slotGap = 0.0f;
}

void TutorialNumberBlock::LeavePileTarget() {
    if (overSkateboard || !target) return;
    for (TutorialBoxCell* c : cells) {
        c->lowerGap = 0.0f;
        c->UpdateEdges(nullptr);
    }
    if (TutorialNumberBlock* old = BlockOf(target.Get()))
        for (TutorialBoxCell* c : old->cells) {
            c->upperGap = 0.0f;
            c->UpdateEdges(&otherCells);
        }
    target = Ref<Transform>();
    overPile = false;
}

void TutorialNumberBlock::ComputePileGap() {
    const float anchorY = AnchorPosition().y;
    if (anchorY <= gridMax.y) return;
    float b = (anchorY - gridMax.y) + 2.0f;
    bool found = false;
    for (const TutorialBoxCell* c : cells) {
        const glm::vec3 body = c->BodyPosition();
        for (const TutorialBoxCell* o : otherCells) {
            const glm::vec3 op = PositionOf(o);
            const float dy = body.y - op.y;
            if (dy > 0.0f && std::fabs(body.x - op.x) <= kHalfCell && op.y >= gridMax.y - kGridPitch &&
                dy <= b + 0.01f) {
                b = dy;
                found = true;
            }
        }
    }
    const float g = b + 0.01f - 2.25f;
    pileGap = found && g >= 0.0f ? g : 0.0f;
}

bool TutorialNumberBlock::LandingFree() const {
    const glm::vec3 lowered{0.0f, -pileGap, 0.0f};
    for (const TutorialBoxCell* c : cells) {
        const glm::vec3 snapped = c->SnapPosition(lowered);
        for (const TutorialBoxCell* o : otherCells)
            if (SameSpot(snapped, PositionOf(o))) return false;
    }
    return true;
}

Transform* TutorialNumberBlock::FindPileTarget() {
    Transform* result = nullptr;
    for (const TutorialBoxCell* c : cells) {
        const glm::vec3 body = c->BodyPosition();
        for (const TutorialBoxCell* o : otherCells) {
            const glm::vec3 op = PositionOf(o);
            const float ay = std::fabs(op.y - body.y), ax = std::fabs(op.x - body.x);
            const bool sameRow = ay < kHalfCell, sameColumn = ax < kHalfCell;
            Transform* parent = o->transform()->parent();
            if (!result && ((sameRow && ax < 2.25f) || (sameColumn && ay < pileGap + 2.25f))) result = parent;
            if ((sameRow && ax < 2.25f) || (sameColumn && ay < 2.25f)) pileGap = 0.0f;
            // A touching block replaces a farther one.
            if (result && ((sameRow && ax < kGridPitch) || (sameColumn && ay < kGridPitch))) result = parent;
        }
    }
    if (result && IsApartFrom(result)) return nullptr;
    return result;
}

bool TutorialNumberBlock::IsApartFrom(Transform* blockObject) const {
    const TutorialNumberBlock* other = BlockOf(blockObject);
    if (!other) return true;
    for (const TutorialBoxCell* c : cells) {
        const glm::vec3 body = c->BodyPosition();
        for (const TutorialBoxCell* o : other->cells) {
            const glm::vec3 op = PositionOf(o);
            const float ay = std::fabs(op.y - body.y), ax = std::fabs(op.x - body.x);
            if ((ay < kHalfCell && ax < 2.25f) || (ax < kHalfCell && ay < pileGap + 2.25f)) return false;
        }
    }
    return true;
}

void TutorialNumberBlock::TrackPileTarget() {
    if (!LandingFree()) return;
    Transform* t = FindPileTarget();
    if (target && target.Get() != t) {
        for (TutorialBoxCell* c : cells) {
            c->lowerGap = 0.0f;
            c->UpdateEdges(nullptr);
        }
        if (TutorialNumberBlock* old = BlockOf(target.Get()))
            for (TutorialBoxCell* c : old->cells) {
                c->upperGap = 0.0f;
                c->UpdateEdges(&otherCells);
            }
        target = Ref<Transform>();
        overPile = false;
    }
    TutorialBoxGrid* grid = Grid();
    if (t && target.Get() == t && grid) {
        // The same target as in the frame before: it is held.
        TutorialNumberBlock* pile = BlockOf(t);
        if (pile) {
            for (TutorialBoxCell* c : cells) {
                c->lowerGap = pileGap;
                c->UpdateEdges(&pile->cells);
            }
            const std::vector<TutorialBoxCell*> rest = grid->GetCellsExcept(pile->cells);
            for (TutorialBoxCell* c : pile->cells) {
                c->upperGap = pileGap;
                c->UpdateEdges(&rest);
            }
        }
        restPosition = AnchorPosition() - glm::vec3(0.0f, pileGap, 0.0f);
        overPile = true;
    }
    target = t;
}

// ---- lesson steps ---------------------------------------------------------------

void TutorialNumberBlock::FadeHint(bool clearDelay) {
    GameObject* h = hint.Get();
    if (!h) return;
    if (TweenAlpha* fade = TweenAlpha::Begin(h, 0.5f, 0.0f)) {
        // A looping blink set on the hint ends with this fade.
        fade->style = UITweener::Style::Once;
        if (clearDelay) fade->delay = 0.0f;
    }
}

namespace {

// Block input goes off first, so that no block is picked up during the
// change; the director runs the change on itself (the change hides the
// reporting block's stage) and moves the tutorial on once however often a
// step is reported.
void StartLessonChange(TutorialDirector* director, Routine (TutorialDirector::*change)(), const char* what) {
    if (TutorialBoxGrid* grid = TutorialBoxGrid::instance) grid->blockInputEnabled = false;
    if (!director) {
        Log::Errorf("tutorial block: no director to report the {} to; the tutorial cannot go on", what);
        return;
    }
    director->StartRoutine((director->*change)());
}

}  // namespace

void TutorialNumberBlock::FinishPileStep() {
    FadeHint(false);
    StartLessonChange(director.Get(), &TutorialDirector::ShowCutLesson, "pile");
}

void TutorialNumberBlock::FinishCutStep() {
    if (TutorialHandGuide* guide = handGuide.Get()) guide->HideGuide();
    FadeHint(true);
    StartLessonChange(director.Get(), &TutorialDirector::ShowCarLesson, "cut");
}

void TutorialNumberBlock::FinishLoadStep() {
    FadeHint(false);
    StartLessonChange(director.Get(), &TutorialDirector::ShowBattleLesson, "load");
}

}  // namespace dm
