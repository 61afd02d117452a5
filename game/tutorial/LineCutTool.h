#pragma once
// LineCutTool: the line-cut tool of the tutorial's cut lesson. It draws and
// cuts like the box levels' line cutter (LineCutBase) on the tutorial's
// blocks and cells, with three differences: its own gate `cutEnabled`, which
// the tutorial director opens for the cut lesson; the stroke keeps the
// colours the scene gave its line; and a cut makes the new block under
// `_blockParent` and reports the lesson step to the cut block, which starts
// the next lesson. The new block registers and sets itself up when it starts.
#include "engine/assets/Template.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/boxlevel/LineCutBase.h"
// The stroke code works on the whole cell and block types.
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialNumberBlock.h"

#include <memory>
#include <vector>

namespace dm {

class Transform;

class LineCutTool : public LineCutBase<TutorialBoxCell, TutorialNumberBlock> {
public:
    static void Describe(Reflect<LineCutTool>& r);

    bool cutEnabled = false;
    std::shared_ptr<Template> _blockTemplate;
    Ref<Transform> _blockParent;

    void Start() override;

protected:
    bool FingerGateOpen() const override;
    bool FingerUpIgnored() const override;
    void PerformCut() override;
};

}  // namespace dm
