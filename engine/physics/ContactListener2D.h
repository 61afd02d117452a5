#pragma once
// ContactListener2D: what a behaviour implements to hear the 2D contacts of
// its object (of a collider on it, or of a body whose colliders sit on its
// children). The world delivers them after each physics step to the active
// and enabled listeners of both objects of a contact: enter, then stay every
// step while touching, then exit.
//
//   class Goal : public Behaviour, public ContactListener2D {
//       void OnTriggerEnter2D(Collider2D* other) override;
//   };
namespace dm {

class Collider2D;
class Collision2D;

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;

    // A trigger contact; `other` is the other collider, null when it is gone.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // A collision, seen from this side.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace dm
