#include "game/boxlevel/LineCutter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"

namespace dm {
namespace {

BoxLevelController* Controller() { return BoxLevelController::instance; }

}  // namespace

void LineCutter::Describe(Reflect<LineCutter>& r) {
    r.Field("_lineRender", &LineCutter::_lineRender);
    r.Field("lineRendererColors", &LineCutter::lineRendererColors);
    r.Method("OnFingerDown", &LineCutter::OnFingerDown);
    r.Method("OnFingerUp", &LineCutter::OnFingerUp);
}

void LineCutter::Start() {
    SetUpLine();
    BoxLevelController* controller = Controller();
    if (!controller) return;
    // Themes run 1 to 6; a theme without a colour keeps the line's own.
    const int entry = controller->boxTheme - 1;
    if (LineRenderer* line = _lineRender.Get(); line && entry >= 0 &&
                                                 entry < static_cast<int>(lineRendererColors.size())) {
        const Color& color = lineRendererColors[static_cast<std::size_t>(entry)];
        line->SetColors(color, color);
    }
    _blockTemplate = controller->blockTemplate;
}

bool LineCutter::FingerGateOpen() const { return Controller() && Controller()->inputReady; }

// Without a controller there is nothing left to cut against, so the stroke ends.
bool LineCutter::FingerUpIgnored() const { return Controller() && !Controller()->inputReady; }

void LineCutter::PerformCut() {
    BoxLevelController* controller = Controller();
    NumberBlock* oldBlock = _targetBlock.Get();
    if (!controller || !oldBlock) return;
    const std::vector<BoxCell*> moving = CellsToMove();

    // Without a usable block template the block stays whole and the stroke
    // ends, so that the next step does not try again.
    GameObject* instance = _blockTemplate ? Instantiate(_blockTemplate) : nullptr;
    NumberBlock* newBlock = instance ? instance->GetComponent<NumberBlock>() : nullptr;
    if (!newBlock || moving.empty()) {
        if (instance) Destroy(instance);
        _isDrawing = false;
        ClearLine();
        ResetCut();
        return;
    }

    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("number_cut", false, 1.0f, 1.0f);
    // The stroke ends although the finger is still down.
    _isDrawing = false;
    ClearLine();

    controller->blocks.emplace_back(newBlock);
    for (BoxCell* cell : moving) cell->transform()->SetParent(newBlock->transform(), true);
    oldBlock->RefreshBlock();
    newBlock->SetUpBlock();
    controller->RefreshContactEdges();
    ResetCut();
}

}  // namespace dm
