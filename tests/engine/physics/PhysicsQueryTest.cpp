// Ray casts, point tests and overlaps, filtered by layers.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace dm {
namespace {

// The collider keeps its default size, and the numbers in these tests count on that being one
// unit: a box at x = 3 has its left face at 2.5.
BoxCollider2D* Box(const char* name, glm::vec2 pos, int layer, const char* tag = "Untagged", bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({pos, 0});
    go->SetLayer(layer);
    go->SetTag(tag);
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetTrigger(trigger);
    return b;
}

TEST(PhysicsQuery, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    test::TestEngine t;
    BoxCollider2D* near = Box("Near", {3, 0}, 8);
    BoxCollider2D* far = Box("Far", {6, 0}, 9, "Untagged", true);  // triggers are hit too
    // Its face at x = 1 is the first on the ray, so it would win every cast from the origin along
    // +x that is long enough if its layer were in the mask.
    Box("Ignored", {1.5f, 0}, Physics2D::kIgnoreRaycastLayer);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        glm::vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        BoxCollider2D* expect;
        float hitDistance;
    } cases[] = {
        {"nearest first", {0, 0}, {1, 0}, inf, Physics2D::kDefaultRaycastLayers, near, 2.5f},
        {"unnormalised direction", {0, 0}, {5, 0}, inf, Physics2D::kDefaultRaycastLayers, near, 2.5f},
        {"mask skips near", {0, 0}, {1, 0}, inf, 1u << 9, far, 5.5f},
        {"too short", {0, 0}, {1, 0}, 2.0f, Physics2D::kDefaultRaycastLayers, nullptr, 0.0f},
        {"pointing away", {0, 0}, {-1, 0}, inf, Physics2D::kDefaultRaycastLayers, nullptr, 0.0f},
        {"no layers", {0, 0}, {1, 0}, inf, 0u, nullptr, 0.0f},
        {"starts inside", {3.2f, 0}, {1, 0}, inf, Physics2D::kDefaultRaycastLayers, near, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(hit.collider.Get(), c.expect);
        // A miss has no distance, point or normal to compare; the 0 in those rows is only a
        // filler.
        if (!c.expect) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.origin.x + c.hitDistance, 1e-4f);
        // The ray that starts inside the box has crossed no face; it still reports a normal,
        // pointing back against its direction.
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
    const RaycastHit2D all = Physics2D::Raycast({0, 0}, {1, 0}, inf, Physics2D::kAllLayers);
    EXPECT_EQ(all.gameObject()->name(), "Ignored");  // only the default mask skips that layer
    const RaycastHit2D ten = Physics2D::Raycast({0, 0}, {1, 0}, 10.0f);
    // The fraction is the hit distance over the ray's length, 2.5 / 10, so it takes a finite ray
    // to check it.
    EXPECT_NEAR(ten.fraction, 0.25f, 1e-5f);
}

TEST(PhysicsQuery, ZeroDirectionRayIsAPointTest) {
    test::TestEngine t;
    Box("Cell", {0, 0}, 0, "MathBox");
    Box("Other", {5, 0}, 8, "Other");
    GameObject* ledge = GameObject::Create("Ledge");
    ledge->AddComponent<EdgeCollider2D>();  // a line has no inside
    // The cell reaches 0.5 from its centre, so 0.6 misses it. The last two rows put the point
    // inside a box but mask out that box's layer: Other is on 8, Cell on 0.
    struct Case {
        glm::vec2 point;
        std::uint32_t mask;
        const char* expectTag;  // null: no hit
    } cases[] = {
        {{0.2f, -0.3f}, Physics2D::kDefaultRaycastLayers, "MathBox"},
        {{0.6f, 0}, Physics2D::kDefaultRaycastLayers, nullptr},
        {{5, 0}, Physics2D::kDefaultRaycastLayers, "Other"},
        {{5, 0}, 1u << 0, nullptr},
        {{0, 0}, 1u << 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // Direction times distance would be 0 * infinity, which is NaN, so the zero direction has
        // to be recognised before a ray end is worked out.
        const RaycastHit2D hit = Physics2D::Raycast(c.point, {0, 0}, std::numeric_limits<float>::infinity(), c.mask);
        if (!c.expectTag) {
            EXPECT_FALSE(hit);
            continue;
        }
        // An assert, not an expect: the lines below go through the hit's object and need one to be
        // there.
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit.gameObject()->CompareTag(c.expectTag));
        EXPECT_EQ(hit.point, c.point);
        EXPECT_EQ(hit.distance, 0.0f);
    }
    // A zero distance is a point test too, and bad numbers find nothing.
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 0.0f));
    EXPECT_FALSE(Physics2D::Raycast({std::numeric_limits<float>::quiet_NaN(), 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::quiet_NaN()));
    // Floats near 10000 are about 0.001 apart, so adding 1e-5 gives the start point again and the
    // ray has no length left.
    EXPECT_FALSE(Physics2D::Raycast({10000, 0}, {1, 0}, 1e-5f));  // shorter than a float step out there
    // A thousandth above the cell's top face is already outside: the point test adds no margin of
    // that width.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f + 1e-3f}), nullptr);
}

TEST(PhysicsQuery, OverlapCircleAndDisabledColliders) {
    test::TestEngine t;
    BoxCollider2D* a = Box("A", {0, 0}, 0);
    BoxCollider2D* b = Box("B", {3, 0}, 0);
    // The circle covers x = 0.4 to 2.4: past A's face at 0.5, short of B's at 2.5. Shifted by 0.2
    // in the next check, it covers 0.6 to 2.6 and reaches only B.
    EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 1.0f), a);
    EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 0}, 1.0f), b);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 3}, 1.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 2.0f), a);  // both: the one made first
    // No frame runs between these changes and the queries, so switching off a component or a whole
    // object must count at once.
    a->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 2.0f), b);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 2.0f), nullptr);
}

}  // namespace
}  // namespace dm
