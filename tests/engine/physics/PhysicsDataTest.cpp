// The physics components read their settings from templates and scene data.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// Parses JSON templates, instantiates them and reads the settings back from the live components,
// then checks through point queries and a few steps that the physics world follows them too. The
// physics types are registered before any template is parsed, and the log capture starts before
// parsing so that the error count covers loading as well. The first test also copies the live
// object, the second feeds in values outside their ranges.
TEST(PhysicsData, TemplateFieldsReachTheComponentsAndTheWorld) {
    RegisterPhysicsTypes();
    test::TestEngine t;
    LogCapture log;
    auto shell = Template::FromJson(nlohmann::json::parse(R"({"objects": [{
        "name": "Shell", "layer": 5,
        "transform": {"position": [2, 3, 0], "scale": [-1, 1, 1]},
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "mass": 2.5, "gravityScale": 0, "drag": 0.5,
             "angularDrag": 1, "constraints": 4, "simulated": true},
            {"type": "BoxCollider2D", "isTrigger": true, "offset": [1, 0], "size": [2, 1],
             "sharedMaterial": {"friction": 0.1, "bounciness": 0.5}},
            {"type": "EdgeCollider2D", "enabled": false, "points": [[0, 0], [1, 1]]}
        ]}]})"),
                                      "shell.template.json");
    ASSERT_TRUE(shell);
    GameObject* go = Instantiate(shell);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    auto* rb = go->GetComponent<Rigidbody2D>();
    auto* box = go->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(rb && box);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), glm::vec2(2, 1));
    EXPECT_FLOAT_EQ(box->sharedMaterial().bounciness, 0.5f);
    EXPECT_FALSE(go->GetComponent<EdgeCollider2D>()->enabled());
    // The offset is mirrored with the object: the box lies left of it.
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 3}, 1u << 5), box);
    // Position 2 plus the mirrored offset -1 centres the box at x = 1, covering 0 to 2. Unmirrored
    // it would be centred at x = 3, so this point must miss.
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 3}, 1u << 5), nullptr);
    // Same point as the hit above, but the mask leaves out layer 5, the object's own.
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 3}, ~(1u << 5)), nullptr);

    // A copy of the live object carries the same settings.
    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size(), glm::vec2(2, 1));
    EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->isTrigger());
}

// Body type 7 becomes dynamic and drag -1 becomes exactly 0. For mass -3 only a positive result is
// required, not a particular one.
TEST(PhysicsData, OutOfRangeValuesFallBackToSafeOnes) {
    RegisterPhysicsTypes();
    test::TestEngine t;
    auto tmpl = Template::FromJson(nlohmann::json::parse(R"({"objects": [{
        "name": "Odd",
        "components": [
            {"type": "Rigidbody2D", "bodyType": 7, "mass": -3, "drag": -1},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 1], [0, 1]]}
        ]}]})"),
                                   "odd.template.json");
    GameObject* go = Instantiate(tmpl);
    auto* rb = go->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_GT(rb->mass(), 0.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    t.Frames(3);
    // The template gives no transform and no gravity scale, so this relies on the defaults: a
    // start at y = 0 and a pull downwards.
    EXPECT_LT(go->transform()->position().y, 0.0f);  // falls as a dynamic body
    // The four points form a convex square, which fits into a single shape.
    EXPECT_EQ(go->GetComponent<PolygonCollider2D>()->shapeCount(), 1);
}

}  // namespace
}  // namespace dm
