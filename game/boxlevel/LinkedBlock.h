#pragma once
// LinkedBlock: one box of a box group. Of its four marker objects (up, down,
// left, right) it shows exactly those whose side has a neighbour one grid
// step (1.5) away, within 0.1, among the positions it is given.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace dm {

class LinkedBlock : public Behaviour {
public:
    static void Describe(Reflect<LinkedBlock>& r);

    Ref<GameObject> _upMarker;
    Ref<GameObject> _downMarker;
    Ref<GameObject> _leftMarker;
    Ref<GameObject> _rightMarker;
    std::vector<glm::vec3> _positions;

    void UpdateLinkMarkers(std::vector<glm::vec3> positions);

private:
    bool HasBlockAt(const glm::vec3& point) const;
};

}  // namespace dm
