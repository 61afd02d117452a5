#pragma once
// WaterTrigger: the relay on each "Trigger" child that WaterBody::Build
// makes, one segment wide and one unit deep under the surface. A rigid body
// that enters or leaves it makes the water splash at the middle of the
// segment with that body's velocity. A collider without a rigid body is
// ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener2D.h"

namespace dm {

class Collider2D;
class WaterBody;

class WaterTrigger : public Behaviour, public ContactListener2D {
public:
    static void Describe(Reflect<WaterTrigger>& r);

    Ref<Transform> ownTransform;
    Ref<WaterBody> water;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void Relay(Collider2D* other);
};

}  // namespace dm
