#pragma once
// BoxGroupBounds: a group of touching boxes of the box-level editor. After
// each change it moves the group object to its anchor without moving the
// boxes, shows the box count, and labels the group with its world position
// and each box with its position relative to the group, as "(x,y)" with two
// decimals. The anchor is the block's pivot (block_geometry::PivotOf), so
// that a group turns and stands where the level's block made from it will.
// A group that holds no box any more goes, and leaves the editor's list of
// groups.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class EditorBlock;
class Sprite;
class SpriteRenderer;
class TextMesh;

class BoxGroupBounds : public Behaviour {
public:
    static void Describe(Reflect<BoxGroupBounds>& r);

    static constexpr int kLabelOrder = 102;

    std::vector<Ref<EditorBlock>> _blocks;
    std::vector<glm::vec3> _positions;
    Ref<TextMesh> _label;
    Ref<SpriteRenderer> _countRenderer;
    // Entry k - 1 is shown for a group of k boxes.
    std::vector<std::shared_ptr<Sprite>> _countSprites;

    void Recenter();
    void ShowMarkers();
    void HideMarkers();

    // "(x,y)", each number with at least one whole digit and two decimals.
    static std::string FormatPosition(float x, float y);

    void Start() override;

private:
    void SetMarkers(bool on);
    bool warnedCount_ = false;
};

}  // namespace dm
