#pragma once
// TutorialBoxGrid: the placement grid of the tutorial's three block lessons
// (pile, cut, car), one per tutorial scene; the grid, the finger and the
// skateboard's tint are every block ground's (BlockGround). The lessons'
// blocks and cells register in it when they first update; the tutorial
// director switches its input gate and empties its lists between lessons.
// Everything reaches it through `instance`, set when it wakes.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/boxlevel/BlockGround.h"

#include <vector>

namespace dm {

class Skateboard;
class TutorialBoxCell;
class TutorialNumberBlock;

class TutorialBoxGrid : public Behaviour, public BlockGround {
public:
    TutorialBoxGrid();
    static void Describe(Reflect<TutorialBoxGrid>& r);

    // The grid of the running tutorial; cleared when it goes.
    static TutorialBoxGrid* instance;

    bool blockInputEnabled = true;
    Ref<Skateboard> skateboard;
    std::vector<TutorialNumberBlock*> blocks;
    std::vector<TutorialBoxCell*> cells;

    static bool IsRightNumber(int number) { return number == 1; }
    // Every registered cell updates its contact marks against all of them.
    void RefreshContactEdges();
    // The registered cells, in order, without the given ones.
    std::vector<TutorialBoxCell*> GetCellsExcept(const std::vector<TutorialBoxCell*>& except) const;
    // Vanishes every block 0.2 s apart, then empties both lists.
    Routine VanishAll();
    // Forgets a block or a cell that goes.
    void Forget(TutorialNumberBlock* block);
    void Forget(TutorialBoxCell* cell);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace dm
