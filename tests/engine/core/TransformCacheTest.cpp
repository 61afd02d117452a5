// The world pose that a transform keeps between changes: after any change
// of a transform or of one of its ancestors, in any order, what it reports
// is what its chain of local poses gives.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// The world matrix worked out from the local poses alone.
glm::mat4 ChainMatrix(const Transform* t) {
    // Read from right to left: a point is scaled first, then rotated, then moved. Another order
    // would give a different matrix as soon as the scale is uneven or the position isn't zero.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                            glm::scale(glm::mat4(1.0f), t->localScale());
    // The parent's matrix goes on the left, since it acts on what the local pose has already
    // produced. The recursion ends at a transform without a parent.
    return t->parent() ? ChainMatrix(t->parent()) * local : local;
}
glm::quat ChainRotation(const Transform* t) {
    // Same order as the matrices: the parent's rotation is applied after the local one, so it
    // stands on the left.
    return t->parent() ? ChainRotation(t->parent()) * t->localRotation() : t->localRotation();
}
// Multiplies axis by axis and leaves rotation out, so it is not the scale one would measure from
// the matrix under a turned, unevenly scaled parent. This is the rule that lossyScale is held to.
glm::vec3 ChainScale(const Transform* t) { return t->parent() ? ChainScale(t->parent()) * t->localScale() : t->localScale(); }

::testing::AssertionResult MatchesChain(const Transform* t) {
    const glm::mat4 m = ChainMatrix(t);
    // Reading also makes the transform work out its pose if it has none, so a check leaves
    // something behind that the next change must throw away.
    const glm::mat4 cached = t->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(cached[c][r] - m[c][r]) > 1e-4f)
                return ::testing::AssertionFailure() << t->name() << ": matrix [" << c << "][" << r << "] is "
                                                     << cached[c][r] << ", the chain gives " << m[c][r];
    // glm indexes matrices by column first, so m[3] is the column that holds the translation.
    const glm::vec3 p = t->position(), expected = glm::vec3(m[3]);
    if (glm::length(p - expected) > 1e-4f)
        return ::testing::AssertionFailure() << t->name() << ": position is off by " << glm::length(p - expected);
    // A quaternion and its negative are the same rotation, so the dot product may come out near 1
    // or near -1; the absolute value accepts both.
    if (std::abs(std::abs(glm::dot(t->rotation(), ChainRotation(t))) - 1.0f) > 1e-5f)
        return ::testing::AssertionFailure() << t->name() << ": rotation differs from the chain's";
    if (glm::length(t->lossyScale() - ChainScale(t)) > 1e-4f)
        return ::testing::AssertionFailure() << t->name() << ": scale differs from the chain's";
    // The inverse is kept too: a world point comes back to the same local one.
    const glm::vec3 local(0.5f, -1.25f, 2.0f);
    // The chain's matrix takes the point out and the transform's inverse brings it back, so a
    // stale inverse misses. Rounding adds up over the round trip, hence the wider tolerance.
    if (glm::length(t->InverseTransformPoint(glm::vec3(m * glm::vec4(local, 1.0f))) - local) > 1e-3f)
        return ::testing::AssertionFailure() << t->name() << ": InverseTransformPoint is stale";
    return ::testing::AssertionSuccess();
}

TEST(CoreTransformCache, EveryChangeOfAnyLinkOfTheChainReachesTheWorldPose) {
    test::TestEngine t;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* other = GameObject::Create("other");
    // Builds the chain root, a, b, c with local poses left as they are; other stays outside it as
    // a second parent to move to later.
    a->transform()->SetParent(root->transform(), false);
    b->transform()->SetParent(a->transform(), false);
    c->transform()->SetParent(b->transform(), false);
    const std::vector<Transform*> all = {root->transform(), a->transform(), b->transform(), c->transform(),
                                         other->transform()};
    Transform* tr = root->transform();
    Transform* ta = a->transform();
    Transform* tb = b->transform();
    Transform* tc = c->transform();
    Transform* to = other->transform();
    // A moved and turned parent makes the later move of b under it a real test: keeping the world
    // pose then needs a new local one.
    to->SetLocalPosition({-3, 2, 0});
    to->SetLocalEulerAngles({0, 0, 30});

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The fourth step puts c at world (4, -1, 0). The fifth moves root from (1, 2, 3) to (-2, 0,
    // 1), a shift of (-3, -2, -2), so c must then read (1, -3, -2) although nothing was called on
    // c itself.
    const Step steps[] = {
        {"root moves", [&] { tr->SetLocalPosition({1, 2, 3}); }},
        {"a turns", [&] { ta->SetLocalRotation(Transform::EulerToQuat({0, 0, 90})); }},
        {"b grows", [&] { tb->SetLocalScale({2, 0.5f, 1}); }},
        {"c is put at a world point", [&] { tc->SetPosition({4, -1, 0}); }},
        {"root moves again (c's world point is stale now)", [&] { tr->SetLocalPosition({-2, 0, 1}); }},
        {"c is turned in the world", [&] { tc->SetRotation(Transform::EulerToQuat({0, 0, 45})); }},
        {"a turns by Euler angles", [&] { ta->SetLocalEulerAngles({10, 0, 20}); }},
        {"b rotates in place", [&] { tb->Rotate({0, 0, 15}); }},
        {"b rotates in the world", [&] { tb->Rotate({0, 0, -40}, true); }},
        {"c translates along itself", [&] { tc->Translate({1, 0, 0}); }},
        {"c translates in the world", [&] { tc->Translate({0, 1, 0}, true); }},
        {"a is set by world Euler angles", [&] { ta->SetEulerAngles({0, 0, 200}); }},
        {"b moves under other, keeping its world pose", [&] { tb->SetParent(to, true); }},
        {"other moves (b and c follow)", [&] { to->SetLocalPosition({5, 5, 0}); }},
        {"c moves under root, keeping its local pose", [&] { tc->SetParent(tr, false); }},
        {"b goes to the root of the scene", [&] { tb->SetParent(nullptr, true); }},
        {"root lets its children go", [&] { tr->DetachChildren(); }},
        {"a comes back under c", [&] { ta->SetParent(tc, true); }},
        {"the sibling order changes", [&] { ta->SetAsFirstSibling(); }},
        {"root turns", [&] { tr->SetLocalEulerAngles({0, 0, 60}); }},
    };
    // Checks the starting poses and, by reading them, fills what the transforms keep, so that
    // already the first step has something to make stale.
    for (Transform* x : all) ASSERT_TRUE(MatchesChain(x));
    // Steps build on one another and can't be reordered freely: a can go under c only because the
    // earlier steps took c out from below a.
    for (const Step& s : steps) {
        s.run();
        // Every transform is read after every step, so that a kept pose that
        // a change should have thrown away shows.
        for (Transform* x : all) EXPECT_TRUE(MatchesChain(x)) << "after: " << s.what;
    }
}

TEST(CoreTransformCache, AWorldPositionSetUnderAStillParentIsExactlyWhatTheInverseGives) {
    test::TestEngine t;
    GameObject* parent = GameObject::Create("parent");
    // The uneven numbers make rounding likely, so two formulas that agree on paper would tend to
    // differ in their last bits.
    parent->transform()->SetLocalPosition({3.3f, -1.7f, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 33});
    parent->transform()->SetLocalScale({1.5f, 0.75f, 1});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    // The parent isn't touched inside the loop, so every pass after the first can be served from
    // an inverse kept since the pass before.
    for (float x : {0.0f, 1.1f, -7.25f, 100.5f}) {
        const glm::vec3 world(x, x * 0.5f, 0.0f);
        child->transform()->SetPosition(world);
        const glm::vec3 expected = glm::vec3(glm::inverse(ChainMatrix(parent->transform())) * glm::vec4(world, 1.0f));
        // Compares exactly, without a tolerance. SetPosition has to multiply by the inverse of the
        // whole parent matrix as above; undoing position, rotation and scale one by one could
        // round differently and fail here.
        EXPECT_EQ(child->transform()->localPosition(), expected) << x;
    }
}

}  // namespace
}  // namespace dm
