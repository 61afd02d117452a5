/*
 * Turns shape contacts into enter, stay and exit notices per pair of colliders. Box2D's callbacks
 * and FindOwnOverlaps only update the pairs' counts through Began and Ended; no handler runs
 * there, as Box2D's world is locked during its callbacks. Deliver later compares each pair's count
 * with what was last told and sends the difference through Dispatch and CallListeners, where
 * handlers may destroy things. A pair holds references taken at first touch, so an exit can still
 * be told after the fixtures are gone, and it is removed only at the end of a delivery.
 */
#include "engine/physics/ContactBook.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace dm {

// ---------------------------------------------------------------- Box2D callbacks

class ContactBook::Box2DListener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Box2DListener(ContactBook& book) : book_(book) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        // One sensor is enough to make the pair a trigger, whichever side it is on.
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        book_.Began(a, b, trigger ? ContactKind::Trigger : ContactKind::Collision, contact);
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        book_.Ended(a, b, contact);
    }
    // Takes the place of Box2D's category and mask test, so the layer matrix alone decides. It
    // reads the layer last synced, so a layer change takes effect with the sync's Refilter and not
    // in between.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        if (!a || !b) return true;
        return book_.layers_.Collide(a->builtLayer_, b->builtLayer_);
    }

private:
    ContactBook& book_;
};

// ---------------------------------------------------------------- the book

ContactBook::ContactBook(const LayerMatrix& layers) : layers_(layers), box2d_(std::make_unique<Box2DListener>(*this)) {}

// Defined here because the listener type is complete only in this file, and destroying its owner
// needs that.
ContactBook::~ContactBook() = default;

// The world keeps plain pointers to the listener, so the book must outlive the world or be
// detached first.
void ContactBook::Attach(b2World& world) {
    world.SetContactListener(box2d_.get());
    world.SetContactFilter(box2d_.get());
}

void ContactBook::Detach(b2World& world) {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
}

int ContactBook::touchingPairCount() const {
    int n = 0;
    // A pair whose shapes have parted but whose exit is still to be told is not counted.
    for (const Pair& p : pairs_)
        if (p.count > 0) ++n;
    return n;
}

// Box2D only looks for contacts when a dynamic body takes part. Triggers
// report any pair in which one side has a rigidbody, so the pairs without a
// dynamic body (a kinematic body moved onto a static trigger) are tested here.
void ContactBook::FindOwnOverlaps(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
    // Mark and sweep: entries found again below are marked as seen, and the rest end after the
    // loop.
    for (OwnOverlap& o : ownOverlaps_) o.seen = false;
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } query;
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body_;
        // Pairs with a dynamic body are reported by Box2D itself and would be counted twice here.
        // A body that was disabled is skipped, so its overlaps stay unmarked and end.
        if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* ca = ColliderOf(f);
            if (!ca) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            query.found.clear();
            // The query compares bounding boxes only and yields candidates; b2TestOverlap below
            // decides on the real shapes.
            world.QueryAABB(&query, box);
            for (b2Fixture* g : query.found) {
                b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                // Two solid shapes without a dynamic body get no notice.
                if (!f->IsSensor() && !g->IsSensor()) continue;
                Collider2D* cb = ColliderOf(g);
                if (!cb || !layers_.Collide(ca->builtLayer_, cb->builtLayer_)) continue;
                // Sorted by address, so a pair reached from either body finds the same entry.
                b2Fixture* lo = f < g ? f : g;
                b2Fixture* hi = f < g ? g : f;
                auto it = std::find_if(ownOverlaps_.begin(), ownOverlaps_.end(),
                                       [&](const OwnOverlap& o) { return o.fa == lo && o.fb == hi; });
                if (it != ownOverlaps_.end() && it->seen) continue;  // both sides have rigidbodies
                // Child 0 is enough, as the polygons, circles and single edges built for colliders
                // each have one child.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) continue;
                if (it != ownOverlaps_.end()) {
                    it->seen = true;
                } else {
                    ownOverlaps_.push_back({lo, hi, 0, true});
                    // No Box2D contact stands behind this overlap, so null is passed and the pair
                    // only counts.
                    Began(ca, cb, ContactKind::Trigger, nullptr);
                }
            }
        }
    }
    for (std::size_t i = 0; i < ownOverlaps_.size();) {
        if (ownOverlaps_[i].seen) {
            ++i;
            continue;
        }
        // Copied before the erase; i stays, since the next entry has moved into this place.
        const OwnOverlap o = ownOverlaps_[i];
        ownOverlaps_.erase(ownOverlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        Ended(ColliderOf(o.fa), ColliderOf(o.fb), nullptr);
    }
}

// Must run while the fixture still exists, because the colliders are read from its user data.
void ContactBook::ForgetFixture(b2Fixture* f) {
    for (std::size_t i = 0; i < ownOverlaps_.size();) {
        if (ownOverlaps_[i].fa != f && ownOverlaps_[i].fb != f) {
            ++i;
            continue;
        }
        const OwnOverlap o = ownOverlaps_[i];
        ownOverlaps_.erase(ownOverlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        Ended(ColliderOf(o.fa), ColliderOf(o.fb), nullptr);
    }
}

// Counts touching shapes, not colliders: a polygon split into 3 pieces that all rest on the floor
// brings the count to 3 but enters once. What a handler will be told is recorded at the first
// touch only.
void ContactBook::Began(Collider2D* a, Collider2D* b, ContactKind kind, b2Contact* contact) {
    const bool trigger = kind == ContactKind::Trigger;
    bool swapped = false;
    if (a->id_ > b->id_) {
        std::swap(a, b);
        swapped = true;
    }
    // The lower id goes in the upper half, so both orders of a pair meet in one key: ids 3 and 7
    // give 3 * 2^32 + 7.
    const std::uint64_t key = (a->id_ << 32) | (b->id_ & 0xFFFFFFFFull);
    auto found = pairIndex_.find(key);
    if (found == pairIndex_.end()) {
        found = pairIndex_.emplace(key, pairs_.size()).first;
        Pair p;
        p.key = key;
        p.a = a;
        p.b = b;
        pairs_.push_back(std::move(p));
    }
    Pair& p = pairs_[found->second];
    ++p.count;
    // Kept so that stay notices can read current points and impulses; trigger notices carry none.
    if (contact && !trigger) p.contacts.push_back(contact);
    if (p.count != 1) return;
    // The kind now in force; p.trigger remains the kind last delivered until Deliver has sent the
    // exit for it.
    p.nextTrigger = trigger;
    p.refA = a;
    p.refB = b;
    p.objA = a->gameObject();
    p.objB = b->gameObject();
    p.rbA = a->attached_;
    p.rbB = b->attached_;
    // Set only when the rigidbody sits on another object; otherwise the same object would be told
    // twice.
    p.bodyObjA = a->attached_ && a->attached_->gameObject() != a->gameObject() ? a->attached_->gameObject() : nullptr;
    p.bodyObjB = b->attached_ && b->attached_->gameObject() != b->gameObject() ? b->attached_->gameObject() : nullptr;
    // A shape rebuilt under a lasting contact (a scaled or moved child) goes on as before.
    if (p.touching && p.trigger == trigger) return;
    p.enterPoints.clear();
    p.enterSeparations.clear();
    p.enterNormal = {0.0f, 0.0f};
    p.enterRelVel = {0.0f, 0.0f};
    // Read as the contact begins, before the solver answers it, so handlers see the speed of
    // impact and not that after the bounce.
    if (contact && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) {
            p.enterPoints.push_back(ToGlm(wm.points[i]));
            p.enterSeparations.push_back(wm.separations[i]);
        }
        // Box2D's normal runs from fixture A to fixture B; the flip makes it run from a to b after
        // the swap above.
        p.enterNormal = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal);
        const b2Body* ba = swapped ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
        const b2Body* bb = swapped ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
        p.enterRelVel = ToGlm(bb->GetLinearVelocity()) - ToGlm(ba->GetLinearVelocity());
    }
}

// Only lowers the count. If the same pair begins again before the next delivery, as when a shape
// is rebuilt, touching is still set and the handlers see a stay instead of an exit and an enter.
void ContactBook::Ended(Collider2D* a, Collider2D* b, b2Contact* contact) {
    if (!a || !b) return;
    if (a->id_ > b->id_) std::swap(a, b);
    const std::uint64_t key = (a->id_ << 32) | (b->id_ & 0xFFFFFFFFull);
    auto found = pairIndex_.find(key);
    // Contacts of a pair that is not in the book are ignored.
    if (found == pairIndex_.end()) return;
    Pair& p = pairs_[found->second];
    if (p.count > 0) --p.count;
    // Box2D frees the contact after this callback, so the pointer must not stay for a later stay
    // notice.
    if (contact) std::erase(p.contacts, contact);
}

// Each pair is judged by two facts: count, whether it touches now, and touching, whether handlers
// believe so. A handler that calls back in here returns at once.
void ContactBook::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Handlers may destroy colliders (their exits join this pass below), but
    // no contact can begin outside a step, so no pair is added meanwhile.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        Notice notice;
        if (p.count > 0) {
            if (p.touching && p.trigger != p.nextTrigger) {
                // The collider became (or stopped being) a trigger while touching.
                p.touching = false;
                // Goes out while p.trigger still holds the old kind, so a former collision gets a
                // collision exit; the enter of the new kind follows below.
                Dispatch(i, Notice::Exit);
                if (pairs_[i].count == 0) continue;  // a handler ended it
            }
            Pair& q = pairs_[i];
            notice = q.touching ? Notice::Stay : Notice::Enter;
            // Set before the notice goes out: if a handler destroys one of the colliders, the pair
            // is left with count 0 and touching set, which the exit loop below looks for.
            q.touching = true;
            q.trigger = q.nextTrigger;
        } else if (p.touching) {
            notice = Notice::Exit;
            p.touching = false;
        } else {
            // The touch began and ended between two deliveries, so nobody is told of it.
            continue;
        }
        Dispatch(i, notice);
    }
    // Exits caused by the handlers above (each pair exits once, so this ends).
    for (bool any = true; any;) {
        any = false;
        // Starts from the front again, since a handler may have ended a pair that the first pass
        // had already gone by.
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].count == 0 && pairs_[i].touching) {
                pairs_[i].touching = false;
                Dispatch(i, Notice::Exit);
                any = true;
            }
        }
    }
    // The pairs that are over go, the others close up in order; the index
    // keeps its entries for the pairs that stay (no rebuild every step).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].count == 0 && !pairs_[i].touching) {
            pairIndex_.erase(pairs_[i].key);
            continue;
        }
        // With three pairs of which the middle one is over, the first stays, the third moves to
        // index 1 and only its entry is rewritten.
        if (kept != i) {
            pairs_[kept] = std::move(pairs_[i]);
            pairIndex_[pairs_[kept].key] = kept;
        }
        ++kept;
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end());
    listeners_.Prune();
    delivering_ = false;
}

void ContactBook::Dispatch(std::size_t index, Notice notice) {
    // No pair is added while notices run (contacts begin only inside a step),
    // so the pair stays at its index; its contents are read again after every
    // handler, which may end contacts.
    if (pairs_[index].trigger) {
        // Four possible receivers: each side's own object, then the object of its rigidbody if
        // that is another one. Empty places are passed over in CallListeners.
        for (int side = 0; side < 2; ++side) {
            for (int receiver = 0; receiver < 2; ++receiver) {
                const Pair& p = pairs_[index];
                GameObject* go = side == 0 ? (receiver == 0 ? p.objA : p.bodyObjA).Get() : (receiver == 0 ? p.objB : p.bodyObjB).Get();
                Collider2D* other = side == 0 ? p.refB.Get() : p.refA.Get();
                CallListeners(go, notice, other, nullptr);
            }
        }
        return;
    }

    // Contact points with normals from a to b.
    const Pair& p = pairs_[index];
    // Gathered once before any handler runs, because the handlers of side a may end the contacts
    // that side b is still to be told about.
    std::vector<ContactPoint2D>& points = scratchPoints_;
    points.clear();
    glm::vec2 relVel{0.0f};
    if (notice == Notice::Enter) {
        // Nothing has been solved at first touch, so impulses are zero. An exit takes neither
        // branch and carries no points and zero velocity.
        for (std::size_t i = 0; i < p.enterPoints.size(); ++i)
            points.push_back({p.enterPoints[i], p.enterNormal, p.enterSeparations[i], 0.0f, 0.0f});
        relVel = p.enterRelVel;
    } else if (notice == Notice::Stay) {
        for (b2Contact* c : p.contacts) {
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D may list the fixtures in either order, from contact to contact, so each one is
            // checked against p.a.
            const bool flip = ColliderOf(c->GetFixtureA()) != p.a;
            const glm::vec2 n = flip ? -ToGlm(wm.normal) : ToGlm(wm.normal);
            const b2Manifold* m = c->GetManifold();
            for (int i = 0; i < m->pointCount; ++i)
                points.push_back({ToGlm(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse, m->points[i].tangentImpulse});
        }
        if (!p.contacts.empty()) {
            // One contact is enough for the velocity: the fixtures of a collider all sit on one
            // body.
            b2Contact* c = p.contacts.front();
            const bool flip = ColliderOf(c->GetFixtureA()) != p.a;
            const b2Body* ba = flip ? c->GetFixtureB()->GetBody() : c->GetFixtureA()->GetBody();
            const b2Body* bb = flip ? c->GetFixtureA()->GetBody() : c->GetFixtureB()->GetBody();
            relVel = ToGlm(bb->GetLinearVelocity()) - ToGlm(ba->GetLinearVelocity());
        }
    }

    // Side a: the other is b; normals point from b towards a.
    Collision2D& col = scratchCollision_;
    col.collider = p.refB;
    col.otherCollider = p.refA;
    col.rigidbody = p.rbB;
    col.otherRigidbody = p.rbA;
    col.contacts.assign(points.begin(), points.end());
    // For a ball a on a floor b the stored normal is (0, -1); the ball is given (0, 1) and the
    // floor the stored one, each pointing towards its receiver.
    for (ContactPoint2D& cp : col.contacts) cp.normal = -cp.normal;
    col.relativeVelocity = relVel;
    CallListeners(pairs_[index].objA.Get(), notice, nullptr, &col);
    CallListeners(pairs_[index].bodyObjA.Get(), notice, nullptr, &col);

    // The points are copied afresh, since those in col were turned round for side a.
    const Pair& q = pairs_[index];
    col.collider = q.refA;
    col.otherCollider = q.refB;
    col.rigidbody = q.rbA;
    col.otherRigidbody = q.rbB;
    col.contacts.assign(points.begin(), points.end());
    // Other minus own, seen from b, is the reverse of what a was told.
    col.relativeVelocity = -relVel;
    CallListeners(q.objB.Get(), notice, nullptr, &col);
    CallListeners(pairs_[index].bodyObjB.Get(), notice, nullptr, &col);
}

// A null collision marks a trigger notice, in which case other is used. Destroyed or inactive
// objects receive nothing, exits included.
void ContactBook::CallListeners(GameObject* go, Notice notice, Collider2D* other, const Collision2D* collision) {
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    // A snapshot: a handler may add, remove or destroy components.
    // (Handlers never lead back here, so one list serves every call.)
    auto& targets = scratchTargets_;
    targets.clear();
    for (const auto& l : listeners_.Of(go))
        if (Behaviour* b = l.behaviour.Get(); b && b->isActiveAndEnabled()) targets.push_back(l);
    for (const auto& t : targets) {
        Behaviour* b = t.behaviour.Get();
        // Checked again just before the call, because an earlier handler in this list may have
        // disabled or destroyed the behaviour, and the listener pointer is good only while that
        // lives.
        if (!b || !b->isActiveAndEnabled()) continue;
        ContactListener2D* l = t.listener;
        // A handler that throws is logged; the other notices still arrive.
        if (collision) {
            if (notice == Notice::Enter) Guarded(b, "OnCollisionEnter2D", [&] { l->OnCollisionEnter2D(*collision); });
            else if (notice == Notice::Stay) Guarded(b, "OnCollisionStay2D", [&] { l->OnCollisionStay2D(*collision); });
            else Guarded(b, "OnCollisionExit2D", [&] { l->OnCollisionExit2D(*collision); });
        } else {
            if (notice == Notice::Enter) Guarded(b, "OnTriggerEnter2D", [&] { l->OnTriggerEnter2D(other); });
            else if (notice == Notice::Stay) Guarded(b, "OnTriggerStay2D", [&] { l->OnTriggerStay2D(other); });
            else Guarded(b, "OnTriggerExit2D", [&] { l->OnTriggerExit2D(other); });
        }
    }
}

}  // namespace dm
