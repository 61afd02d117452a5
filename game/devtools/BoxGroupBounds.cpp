/*
 * Keeps a group of editor boxes centred on its boxes, with its count and position labels up to
 * date. Recenter does the work: it gathers the blocks below the group, removes a group that has
 * none left, and otherwise moves the pivot and rewrites the texts. ShowMarkers and HideMarkers act
 * on the block list that Recenter last stored, so it has to run after blocks are added before the
 * markers can reach them.
 */
#include "game/devtools/BoxGroupBounds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/boxlevel/BlockGeometry.h"
#include "game/devtools/EditorBlock.h"
#include "game/devtools/LevelEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

// "#0.00": two decimals, halves away from zero, no minus sign on a zero.
std::string TwoDecimals(float v) {
    // Rounding to whole hundredths first settles both the carry and the sign: 0.125 becomes 13 and
    // prints 0.13, while -0.004 becomes a zero and prints 0.00.
    const double hundredths = std::round(static_cast<double>(v) * 100.0);
    if (hundredths == 0.0) return "0.00";
    const double a = std::fabs(hundredths);
    const auto whole = static_cast<long long>(a / 100.0);
    const auto rest = static_cast<long long>(a - static_cast<double>(whole) * 100.0);
    // The sign is written apart from the whole part, which would lose it below one: -0.5 has whole
    // 0 and rest 50, and prints -0.50.
    return fmt::format("{}{}.{:02d}", hundredths < 0 ? "-" : "", whole, rest);
}

}  // namespace

void BoxGroupBounds::Describe(Reflect<BoxGroupBounds>& r) {
    r.Field("_blocks", &BoxGroupBounds::_blocks);
    r.Field("_positions", &BoxGroupBounds::_positions);
    r.Field("_label", &BoxGroupBounds::_label);
    r.Field("_countRenderer", &BoxGroupBounds::_countRenderer);
    r.Field("_countSprites", &BoxGroupBounds::_countSprites);
    r.Method("Recenter", &BoxGroupBounds::Recenter);
    r.Method("ShowMarkers", &BoxGroupBounds::ShowMarkers);
    r.Method("HideMarkers", &BoxGroupBounds::HideMarkers);
}

std::string BoxGroupBounds::FormatPosition(float x, float y) {
    return "(" + TwoDecimals(x) + "," + TwoDecimals(y) + ")";
}

void BoxGroupBounds::Start() {
    if (TextMesh* label = _label.Get()) label->SetSortingOrder(kLabelOrder);
}

void BoxGroupBounds::Recenter() {
    std::vector<EditorBlock*> blocks = GetComponentsInChildren<EditorBlock>();
    _blocks.assign(blocks.begin(), blocks.end());
    if (blocks.empty()) {
        // The last block is gone, so the group takes itself out of the editor's list before it is
        // destroyed. The early return also guarantees at least one block to the code below.
        Transform* own = transform();
        std::erase_if(LevelEditor::groups, [own](const Ref<Transform>& t) { return t.Get() == own; });
        Destroy(gameObject());
        return;
    }
    // Read before the group moves, because the move carries the child blocks along; the loop after
    // SetPosition puts them back.
    _positions.clear();
    for (EditorBlock* b : blocks) _positions.push_back(b->transform()->position());

    std::vector<glm::vec2> flat;
    flat.reserve(_positions.size());
    for (const glm::vec3& p : _positions) flat.emplace_back(p);
    const glm::vec2 anchor = block_geometry::PivotOf(flat).at;
    transform()->SetPosition({anchor.x, anchor.y, 0.0f});
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i]->transform()->SetPosition(_positions[i]);

    if (SpriteRenderer* count = _countRenderer.Get()) {
        const std::size_t n = blocks.size();
        // There is at least one block here, so n - 1 cannot wrap around; three boxes take the
        // sprite at index 2.
        if (n <= _countSprites.size()) {
            count->SetSprite(_countSprites[n - 1]);
        } else {
            // A count without its sprite shows no count rather than a wrong one.
            count->SetSprite(std::shared_ptr<Sprite>());
            if (!warnedCount_)
                Log::Warningf("BoxGroupBounds on '{}': no count sprite for {} boxes (it has {})", gameObject()->name(),
                              n, _countSprites.size());
            warnedCount_ = true;
        }
    }
    // The group's label shows its world position, the blocks' labels their place within the group.
    // Both are read after the blocks are back in place, since the local positions change with the
    // pivot.
    const glm::vec3 at = transform()->position();
    if (TextMesh* label = _label.Get()) label->SetText(FormatPosition(at.x, at.y));
    for (EditorBlock* b : blocks) {
        if (TextMesh* label = b->_label.Get()) {
            const glm::vec3 local = b->transform()->localPosition();
            label->SetText(FormatPosition(local.x, local.y));
        }
    }
    // Blocks that have just joined may bring labels that are still on, so hidden markers are
    // switched off again.
    if (!LevelEditor::markersShown) HideMarkers();
}

// Switches the labels' whole objects, and passes over blocks destroyed since the last Recenter.
void BoxGroupBounds::SetMarkers(bool on) {
    if (TextMesh* label = _label.Get()) label->gameObject()->SetActive(on);
    for (const Ref<EditorBlock>& ref : _blocks)
        if (EditorBlock* b = ref.Get())
            if (TextMesh* label = b->_label.Get()) label->gameObject()->SetActive(on);
}

void BoxGroupBounds::ShowMarkers() { SetMarkers(true); }

void BoxGroupBounds::HideMarkers() { SetMarkers(false); }

}  // namespace dm
