/*
 * Keeps a box's edge pieces in step with its neighbours and takes the box out of the editor when
 * it is pressed. UpdateEdgePieces looks up neighbours in the shared LevelEditor::boxes through
 * IsOccupied, so that list must be current before it runs.
 */
#include "game/devtools/EditorBlock.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIEventListener.h"
#include "game/boxlevel/Grid.h"
#include "game/devtools/BoxGroupBounds.h"
#include "game/devtools/LevelEditor.h"

#include <algorithm>

namespace dm {

void EditorBlock::Describe(Reflect<EditorBlock>& r) {
    r.Field("_label", &EditorBlock::_label);
    r.Method("UpdateEdgePieces", &EditorBlock::UpdateEdgePieces);
}

void EditorBlock::Start() {
    if (TextMesh* label = _label.Get()) label->SetSortingOrder(kLabelOrder);
    Ref<EditorBlock> self(this);
    UIEventListener::Get(gameObject())->onPress.Add([self](GameObject* pressed, bool down) {
        if (EditorBlock* b = self.Get()) b->OnBlockPressed(pressed, down);
    });
}

bool EditorBlock::IsOccupied(const glm::vec3& position) {
    for (const Ref<Transform>& box : LevelEditor::boxes)
        if (const Transform* t = box.Get(); t && SameSpot(t->position(), position)) return true;
    return false;
}

void EditorBlock::UpdateEdgePieces() {
    const glm::vec3 p = transform()->position();
    const auto& children = transform()->children();
    // A box with fewer children than expected just lacks those pieces.
    auto show = [&children](std::size_t i, bool on) {
        if (i < children.size()) children[i]->gameObject()->SetActive(on);
    };
    // A box at (0.75, 1.0) looks for others at (0.75, -0.5) and (-0.75, 1.0).
    const bool below = IsOccupied(p - glm::vec3(0.0f, kGridPitch, 0.0f));
    show(0, !below);
    show(2, below);
    show(1, IsOccupied(p - glm::vec3(kGridPitch, 0.0f, 0.0f)));
}

void EditorBlock::OnBlockPressed(GameObject* /*pressed*/, bool down) {
    if (!down) return;
    Transform* own = transform();
    // Must come before the refresh below, or the neighbours would still count this box as standing
    // there.
    std::erase_if(LevelEditor::boxes, [own](const Ref<Transform>& t) { return t.Get() == own; });
    const auto remaining = LevelEditor::boxes;
    for (const Ref<Transform>& box : remaining)
        if (Transform* t = box.Get())
            if (auto* block = t->gameObject()->GetComponent<EditorBlock>()) block->UpdateEdgePieces();
    // Looked up while the box still has its parent. The box is then detached before Recenter, so
    // that the group no longer finds it among its children.
    BoxGroupBounds* group = own->parent() ? own->parent()->gameObject()->GetComponentInParent<BoxGroupBounds>() : nullptr;
    own->SetParent(nullptr, true);
    if (group) group->Recenter();
    Destroy(gameObject());
}

}  // namespace dm
