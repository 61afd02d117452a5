#pragma once
// BlockGround: what the box level's controller and the tutorial's grid share
// as the ground number blocks are played on: the placement grid (columns for
// the screen about x = 0, the low rows of the ground −6.5 … 1 and the tall
// rows on to 8.5), finger 0's world point, and the carrier's tint with the
// mark that tells right from wrong by its shape as well. Each of the two
// derives from it beside its component base; the blocks and cells reach it
// through theirs. A scene may give its ground fewer low rows and its own
// judge line (the box level brings its car down onto a five-row ground).
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boxlevel/Grid.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace dm {

class Sprite;

class BlockGround {
public:
    std::vector<float> columnXs{-8.25f, -6.75f, -5.25f, -3.75f, -2.25f, -0.75f,
                                0.75f,  2.25f,  3.75f,  5.25f,  6.75f,  8.25f};
    // The rows a block is set down on, lowest first; never empty.
    std::vector<float> lowRowYs{-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f};
    const std::array<float, 11> fullRowYs{-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f, 2.5f, 4.0f, 5.5f, 7.0f, 8.5f};
    // Above this world y a held block is judged against the carrier.
    float boardJudgeY = kBoardJudgeY;
    bool showBlockNumbers = true;
    Ref<SpriteRenderer> carTintRenderer;
    Color rightTint;
    Color errorTint;
    // Right or wrong told by a shape as well as by the tint's colour: the
    // mark shows `rightMark` with the right tint, `errorMark` with the error
    // tint and nothing otherwise.
    Ref<SpriteRenderer> carMarkRenderer;
    std::shared_ptr<Sprite> rightMark;
    std::shared_ptr<Sprite> errorMark;

    // Finger 0's screen point at depth 10, through the main camera.
    glm::vec3 FingerWorldPosition() const;
    // The nearest column x and the nearest row y (the tall rows with
    // `fullHeight`); on a tie the later entry wins.
    glm::vec2 NearestGridPoint(const glm::vec2& point, bool fullHeight) const;
    // Tints the carrier and shows the matching mark; turning to `errorTint`
    // sounds "put_car_error" once.
    void SetCarTint(const Color& color);
    // Rebuilds `columnXs` for a screen whose right edge lies at world x
    // `rightEdge`: 2c columns 1.5 wide about x = 0, c = floor(rightEdge / 1.5).
    // A screen too narrow for one column each side keeps the table.
    void BuildColumns(float rightEdge);
    // Keeps the lowest `count` low rows (1 to all of them; other counts keep
    // the table, with an error).
    void KeepLowRows(int count);

protected:
    // `name` begins its log lines; the tints are its defaults.
    BlockGround(const char* name, Color right, Color error) : rightTint(right), errorTint(error), name_(name) {}
    ~BlockGround() = default;
    BlockGround(const BlockGround&) = delete;
    BlockGround& operator=(const BlockGround&) = delete;

    // The columns for the main camera's screen (the table stays without one).
    void FitColumnsToScreen();

private:
    const char* name_;
};

}  // namespace dm
