#pragma once
// A behaviour that writes down every 2D contact notice it gets, for tests.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dm::test {

struct ContactNotice {
    std::string what;   // "TriggerEnter", "CollisionStay", ...
    std::string other;  // the other collider's object, or "(gone)"
    int step;           // the fixed step it came in
};

class ContactRecorder : public Behaviour, public ContactListener2D {
public:
    // Shared so that a test can read it after the recorder is destroyed.
    std::shared_ptr<std::vector<ContactNotice>> log = std::make_shared<std::vector<ContactNotice>>();
    std::function<void(const std::string& what, Collider2D* other)> onNotice;
    Collision2D lastCollision;

    void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { Collide("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Collide("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Collide("CollisionExit", c); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : *log) n += e.what == what;
        return n;
    }
    static int Step() { return static_cast<int>(std::lround(Engine::Get().time().fixedTime / 0.02)); }

private:
    void Collide(const std::string& what, const Collision2D& c) {
        lastCollision = c;
        Note(what, c.collider.Get());
    }
    void Note(const std::string& what, Collider2D* other) {
        log->push_back({what, other ? other->gameObject()->name() : "(gone)", Step()});
        if (onNotice) onNotice(what, other);
    }
};

}  // namespace dm::test
