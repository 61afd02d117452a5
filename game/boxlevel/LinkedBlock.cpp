/*
 * Stores the given box positions, then probes the four points around the box's own position
 * against them to switch each side's marker on or off.
 */
#include "game/boxlevel/LinkedBlock.h"

#include "engine/core/Transform.h"

#include <utility>

namespace dm {
namespace {

// A neighbour counts when it lies this close (in the x-y plane) to the point
// one grid step away on a side.
constexpr float kLinkTolerance = 0.1f;
// Has to stay equal to kGridPitch in Grid.h, which is not included here.
constexpr float kStep = 1.5f;

void ShowMarker(const Ref<GameObject>& marker, bool on) {
    if (GameObject* go = marker.Get()) go->SetActive(on);
}

}  // namespace

void LinkedBlock::Describe(Reflect<LinkedBlock>& r) {
    r.Field("_upMarker", &LinkedBlock::_upMarker);
    r.Field("_downMarker", &LinkedBlock::_downMarker);
    r.Field("_leftMarker", &LinkedBlock::_leftMarker);
    r.Field("_rightMarker", &LinkedBlock::_rightMarker);
}

// The positions must be in world space, like `p`. The list may include this box itself: it lies
// 1.5 from every probed point, far outside the tolerance.
void LinkedBlock::UpdateLinkMarkers(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    const glm::vec3 p = transform()->position();
    ShowMarker(_upMarker, HasBlockAt(p + glm::vec3(0.0f, kStep, 0.0f)));
    ShowMarker(_downMarker, HasBlockAt(p - glm::vec3(0.0f, kStep, 0.0f)));
    ShowMarker(_leftMarker, HasBlockAt(p - glm::vec3(kStep, 0.0f, 0.0f)));
    ShowMarker(_rightMarker, HasBlockAt(p + glm::vec3(kStep, 0.0f, 0.0f)));
}

// With the box at (0, 0), the right probe is (1.5, 0): a neighbour at (1.45, 0) is 0.05 off and
// counts. An empty list gives false.
bool LinkedBlock::HasBlockAt(const glm::vec3& point) const {
    const glm::vec2 target(point.x, point.y);
    for (const glm::vec3& q : _positions)
        if (glm::distance(glm::vec2(q.x, q.y), target) < kLinkTolerance) return true;
    return false;
}

}  // namespace dm
