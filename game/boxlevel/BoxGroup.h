#pragma once
// BoxGroup: a fixed set of unit boxes shown as one picture, with the link
// markers between neighbours lit and, when asked, a count sprite: above the
// shape, or (`countOnBoxes`) on the box nearest the middle of its top row, as
// a number block wears its badge. It serves
// the car boxes of the number board and the delivered shapes of the machine
// assembly scene, where it hops, drops and vanishes.
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class LinkedBlock;
class Sprite;

class BoxGroup : public Behaviour {
public:
    static void Describe(Reflect<BoxGroup>& r);

    Ref<SpriteRenderer> countBack;
    Ref<SpriteRenderer> countRenderer;
    std::vector<std::shared_ptr<Sprite>> countSprites;
    bool countOnBoxes = false;
    std::vector<Ref<LinkedBlock>> boxes;

    void BuildBoxes(const std::shared_ptr<Template>& boxTemplate, const std::vector<glm::vec2>& positions,
                    bool showCount);
    void RefreshLinks();
    Routine HopAndVanish();
};

}  // namespace dm
