/*
 * Ties the placement grid to the screen and shows on the carrier whether a drop is right or wrong.
 * The finger and the screen's right edge are both projected at depth 10, so columns and finger are
 * measured alike. Requests that would leave no columns or rows are logged and change nothing, so
 * the nearest-point lookup keeps entries to choose from.
 */
#include "game/boxlevel/BlockGround.h"

#include "engine/core/Log.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/boxlevel/Grid.h"

#include <utility>

namespace dm {

glm::vec3 BlockGround::FingerWorldPosition() const {
    const Finger finger = GestureRecognizer::GetFinger(0);
    Camera* camera = Camera::main();
    if (!camera) return {finger.position.x, finger.position.y, 0.0f};
    return camera->ScreenToWorldPoint({finger.position.x, finger.position.y, 10.0f});
}

glm::vec2 BlockGround::NearestGridPoint(const glm::vec2& point, bool fullHeight) const {
    const float x = NearestGridLine(columnXs, point.x);
    const float y = fullHeight ? NearestGridLine(fullRowYs, point.y) : NearestGridLine(lowRowYs, point.y);
    return {x, y};
}

void BlockGround::SetCarTint(const Color& color) {
    SpriteRenderer* tint = carTintRenderer.Get();
    // An unchanged colour stops here, so repeated calls during a drag neither restart the sound
    // nor set the mark again. Without a tint renderer the mark and sound are skipped too.
    if (!tint || tint->color() == color) return;
    tint->SetColor(color);
    if (SpriteRenderer* mark = carMarkRenderer.Get()) {
        std::shared_ptr<Sprite> shape;
        if (color == rightTint)
            shape = rightMark;
        else if (color == errorTint)
            shape = errorMark;
        // A colour that is neither tint leaves the shape null, which hides the mark.
        mark->SetSprite(shape);
        mark->SetEnabled(shape != nullptr);
    }
    if (color == errorTint)
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("put_car_error", false, 1.0f, 1.0f);
}

void BlockGround::BuildColumns(float rightEdge) {
    // A right edge at 9.5 gives floor(9.5 / 1.5) = 6 columns each side, from -8.25 to 8.25.
    std::vector<float> columns = PlacementColumns(rightEdge);
    if (columns.empty()) {
        Log::Errorf("{}: the screen's right edge lies at world x {}; the placement columns stay as they are", name_,
                    rightEdge);
        return;
    }
    columnXs = std::move(columns);
}

void BlockGround::KeepLowRows(int count) {
    if (count < 1 || count > static_cast<int>(lowRowYs.size())) {
        Log::Errorf("{}: {} low rows asked for, the ground has 1 to {}; the rows stay as they are", name_, count,
                    lowRowYs.size());
        return;
    }
    // Rows are stored lowest first, so shrinking drops the highest: 5 of the default six removes
    // 1.0. Dropped rows do not come back with a later, larger count.
    lowRowYs.resize(static_cast<std::size_t>(count));
}

void BlockGround::FitColumnsToScreen() {
    if (Camera* camera = Camera::main()) {
        const glm::vec3 edge = camera->ScreenToWorldPoint({static_cast<float>(Input::screenWidth()), 0.0f, 10.0f});
        BuildColumns(edge.x);
    } else {
        Log::Warningf("{}: no main camera; the placement columns keep their default table", name_);
    }
}

}  // namespace dm
