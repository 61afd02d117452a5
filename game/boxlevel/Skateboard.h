#pragma once
// Skateboard: the carrier board of the machine assembly scenes and of the
// tutorial's car lesson. It rides in from the left when it starts, lights a
// marker on each slot that a held piece's cell stands over, and rides out to
// the right with a delivered piece parented to its carrier. Its fades play
// while it rides in (the assembly scenes), or, with `fadesOnArrival`, hold
// their beginning on the way and play once it stands (the tutorial).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace dm {

class Sprite;
class Transform;

class Skateboard : public Behaviour {
public:
    static void Describe(Reflect<Skateboard>& r);

    std::vector<Ref<TweenAlpha>> fadeTweens;
    Ref<Transform> carrier;
    std::vector<Ref<Transform>> slots;
    std::vector<Ref<SpriteRenderer>> slotMarkers;
    std::shared_ptr<Sprite> occupiedSprite;
    std::vector<Ref<TweenRotation>> spinTweens;
    bool fadesOnArrival = false;

    Routine RideIn();
    Routine RideOut();
    // `cells`: the transforms of the held piece's cells; null counts as none.
    void MarkSlot(int slot, const std::vector<Transform*>* cells, float distance);
    // The world positions of the slots that are set, in order.
    std::vector<glm::vec3> SlotPositions() const;

    void Start() override;

private:
    bool IsSlotCovered(const Transform* slot, const std::vector<Transform*>& cells, float distance) const;
};

}  // namespace dm
