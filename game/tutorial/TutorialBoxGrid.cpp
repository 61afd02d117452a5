/*
 * Keeps the lists of blocks and cells now in play and gives the rest of the tutorial one place to
 * find them. Blocks and cells are held as bare pointers, so each must be forgotten before it goes.
 * Work that walks a list takes a copy first.
 */
#include "game/tutorial/TutorialBoxGrid.h"

#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <algorithm>

namespace dm {

TutorialBoxGrid* TutorialBoxGrid::instance = nullptr;

TutorialBoxGrid::TutorialBoxGrid()
    : BlockGround("tutorial grid", {0.2f, 0.85f, 0.25f, 1.0f}, {0.95f, 0.15f, 0.1f, 1.0f}) {}

void TutorialBoxGrid::Describe(Reflect<TutorialBoxGrid>& r) {
    r.Field("blockInputEnabled", &TutorialBoxGrid::blockInputEnabled);
    r.Field("showNumbers", &TutorialBoxGrid::showBlockNumbers);
    r.Field("dropZone", &TutorialBoxGrid::carTintRenderer);
    r.Field("rightColor", &TutorialBoxGrid::rightTint);
    r.Field("errorColor", &TutorialBoxGrid::errorTint);
    r.Field("dropMark", &TutorialBoxGrid::carMarkRenderer);
    r.Field("rightMark", &TutorialBoxGrid::rightMark);
    r.Field("errorMark", &TutorialBoxGrid::errorMark);
    r.Field("skateboard", &TutorialBoxGrid::skateboard);
}

void TutorialBoxGrid::Awake() {
    instance = this;
    FitColumnsToScreen();
}

void TutorialBoxGrid::Start() { TutorialCheck::AtStart(); }

void TutorialBoxGrid::OnDestroy() {
    // A grid that has already been replaced by a newer one must not clear the newer one's entry.
    if (instance == this) instance = nullptr;
}

void TutorialBoxGrid::RefreshContactEdges() {
    const std::vector<TutorialBoxCell*> snapshot = cells;
    for (TutorialBoxCell* cell : snapshot)
        if (cell) cell->UpdateContactEdges(&snapshot);
}

std::vector<TutorialBoxCell*> TutorialBoxGrid::GetCellsExcept(const std::vector<TutorialBoxCell*>& except) const {
    std::vector<TutorialBoxCell*> out = cells;
    for (TutorialBoxCell* cell : except) {
        // Cells that are not registered are passed over, and the order of the rest is kept. The
        // result is a copy, so the grid's own list does not change.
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
        if (TutorialNumberBlock* b = block.Get()) b->ShrinkAndDestroy();
        // The pause follows every entry, even one whose block has gone meanwhile: three blocks
        // take 0.6 s, and with the closing wait 1.1 s.
        co_await WaitForSeconds(0.2f);
    }
    blocks.clear();
    cells.clear();
    co_await WaitForSeconds(0.5f);
}

// Forgetting a block that is not listed does nothing, so it may be done twice.
void TutorialBoxGrid::Forget(TutorialNumberBlock* block) { std::erase(blocks, block); }

void TutorialBoxGrid::Forget(TutorialBoxCell* cell) { std::erase(cells, cell); }

}  // namespace dm
