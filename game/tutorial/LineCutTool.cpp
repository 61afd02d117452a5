#include "game/tutorial/LineCutTool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/tutorial/TutorialBoxCell.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialCheck.h"
#include "game/tutorial/TutorialNumberBlock.h"

namespace dm {

void LineCutTool::Describe(Reflect<LineCutTool>& r) {
    r.Field("cutEnabled", &LineCutTool::cutEnabled);
    r.Field("_lineRender", &LineCutTool::_lineRender);
    r.Field("_blockTemplate", &LineCutTool::_blockTemplate);
    r.Field("_blockParent", &LineCutTool::_blockParent);
    r.Method("OnFingerDown", &LineCutTool::OnFingerDown);
    r.Method("OnFingerUp", &LineCutTool::OnFingerUp);
}

void LineCutTool::Start() {
    SetUpLine();
    if (!_blockTemplate) Log::Error("line-cut tool: no block template; a stroke across a block will not cut it");
    TutorialCheck::AtStart();
}

bool LineCutTool::FingerGateOpen() const { return cutEnabled && TutorialBoxGrid::instance; }

bool LineCutTool::FingerUpIgnored() const { return !cutEnabled; }

void LineCutTool::PerformCut() {
    TutorialNumberBlock* oldBlock = _targetBlock.Get();
    if (!oldBlock) return;
    const std::vector<TutorialBoxCell*> moving = CellsToMove();
    // Without a usable template the block stays whole and the stroke ends,
    // so that the next step does not try again; no cut can ever be made, so
    // the tutorial gives up rather than wait for one.
    GameObject* instance = _blockTemplate ? Instantiate(_blockTemplate, _blockParent.Get()) : nullptr;
    const bool madeBlock = instance && instance->GetComponent<TutorialNumberBlock>();
    if (!madeBlock || moving.empty()) {
        if (instance) Destroy(instance);
        if (!madeBlock) TutorialCheck::GiveUp("the line-cut tool's block template made no number block");
        _isDrawing = false;
        ClearLine();
        ResetCut();
        return;
    }

    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("number_cut", false, 1.0f, 1.0f);
    // The stroke ends although the finger is still down.
    _isDrawing = false;
    ClearLine();
    for (TutorialBoxCell* cell : moving) cell->transform()->SetParent(instance->transform(), true);
    oldBlock->FinishCutStep();
    oldBlock->RefreshBlock();
    ResetCut();
}

}  // namespace dm
