// The world looks again only at colliders whose transforms, setters or
// bodies changed: every such change still reaches the shapes, whatever moved
// it (the object, a parent or grandparent, a setter, the layer, a body that
// came, went or took the collider in).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace dm {
namespace {

// A unit box at (10, 0) on a child of a child: Grand > Parent > Box.
struct Nested {
    GameObject* grand = GameObject::Create("Grand");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* holder = GameObject::Create("Box");
    BoxCollider2D* box = nullptr;
    Nested() {
        parent->transform()->SetParent(grand->transform(), false);
        holder->transform()->SetParent(parent->transform(), false);
        holder->transform()->SetPosition({10, 0, 0});
        box = holder->AddComponent<BoxCollider2D>();
    }
    bool At(glm::vec2 p, std::uint32_t mask = Physics2D::kDefaultRaycastLayers) const {
        return Physics2D::OverlapPoint(p, mask) == box;
    }
};

TEST(PhysicsSync, ChangesThatDoNotMoveTheCollidersOwnObjectStillReachTheShape) {
    constexpr std::uint32_t kAll = Physics2D::kAllLayers, kDefault = Physics2D::kDefaultRaycastLayers;
    struct Case {
        const char* what;
        std::function<void(Nested&)> change;
        glm::vec2 now;                    // lies in the collider after the change ...
        std::uint32_t nowMask;            // ... for a query of these layers
        std::optional<glm::vec2> before;  // lay in it before, and no longer does (default layers)
    };
    const Case cases[] = {
        {"grandparent moved", [](Nested& n) { n.grand->transform()->SetPosition({0, 5, 0}); }, {10, 5}, kDefault, glm::vec2(10, 0)},
        {"grandparent turned", [](Nested& n) { n.grand->transform()->SetEulerAngles({0, 0, 90}); }, {0, 10}, kDefault,
         glm::vec2(10, 0)},
        {"parent scaled", [](Nested& n) { n.parent->transform()->SetLocalScale({3, 1, 1}); }, {31, 0}, kDefault,
         glm::vec2(10, 0)},
        {"size set", [](Nested& n) { n.box->SetSize({6, 1}); }, {12.5f, 0}, kDefault, std::nullopt},
        {"offset set", [](Nested& n) { n.box->SetOffset({0, 4}); }, {10, 4}, kDefault, glm::vec2(10, 0)},
        {"layer changed", [](Nested& n) { n.holder->SetLayer(Physics2D::kIgnoreRaycastLayer); }, {10, 0}, kAll,
         glm::vec2(10, 0)},
        {"moved away and back", [](Nested& n) {
             n.holder->transform()->SetPosition({-10, 0, 0});
             n.holder->transform()->SetPosition({10, 0, 0});
         }, {10, 0}, kDefault, glm::vec2(-10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        Nested n;
        t.Frames(2);
        ASSERT_TRUE(n.At({10, 0}));
        // The parent's pose read in between, as drawing or a script would.
        (void)n.parent->transform()->position();
        c.change(n);
        // At once through a query, and after the steps of a few frames.
        EXPECT_TRUE(n.At(c.now, c.nowMask));
        if (c.before) {
            EXPECT_FALSE(n.At(*c.before));
        }
        t.Frames(3);
        EXPECT_TRUE(n.At(c.now, c.nowMask));
        if (c.before) {
            EXPECT_FALSE(n.At(*c.before));
        }
        // And a move of the grandparent after the world has caught up.
        n.grand->transform()->SetPosition(n.grand->transform()->position() + glm::vec3(0, 100, 0));
        t.Frame();
        EXPECT_FALSE(n.At(c.now, kAll));
        EXPECT_TRUE(n.At(c.now + glm::vec2(0, 100), kAll));
    }
}

TEST(PhysicsSync, ABodyThatComesGoesOrTakesTheColliderInIsFollowed) {
    test::TestEngine t;
    Nested n;
    t.Frames(2);
    ASSERT_EQ(n.box->attachedRigidbody(), nullptr);

    // A body added to the grandparent takes the untouched collider: it falls.
    auto* rb = n.grand->AddComponent<Rigidbody2D>();
    t.Seconds(0.5);
    EXPECT_EQ(n.box->attachedRigidbody(), rb);
    EXPECT_LT(n.holder->transform()->position().y, -0.5f);
    EXPECT_FALSE(n.At({10, 0}));

    // Disabled, the collider stays where it fell as a static shape; enabled, it falls on.
    rb->SetEnabled(false);
    t.Frames(2);
    const float y = n.holder->transform()->position().y;
    EXPECT_TRUE(n.At({10, y}));
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(n.holder->transform()->position().y, y);
    rb->SetEnabled(true);
    t.Seconds(0.3);
    EXPECT_LT(n.holder->transform()->position().y, y - 0.1f);

    // Taken out from under the body, it stays; put under another body, it goes with that one.
    n.holder->transform()->SetParent(nullptr, true);
    t.Frames(2);
    EXPECT_EQ(n.box->attachedRigidbody(), nullptr);
    const float rest = n.holder->transform()->position().y;
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(n.holder->transform()->position().y, rest);
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({0, rest, 0});
    auto* kinematic = other->AddComponent<Rigidbody2D>();
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->SetVelocity({0, 2});
    n.holder->transform()->SetParent(other->transform(), true);
    t.Seconds(0.5);
    EXPECT_EQ(n.box->attachedRigidbody(), kinematic);
    EXPECT_NEAR(n.holder->transform()->position().y, rest + 1.0f, 0.05f);
    EXPECT_TRUE(n.At({10, rest + 1.0f}));
}

}  // namespace
}  // namespace dm
