// The contact pairs live on from step to step while others end around
// them: every pair that stays keeps its own notices.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

using test::ContactRecorder;

struct Crate {
    GameObject* go;
    ContactRecorder* log;
};

Crate MakeCrate(const std::string& name, float x) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 1.0f, 0.0f});
    go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    go->AddComponent<Rigidbody2D>();
    return {go, go->AddComponent<ContactRecorder>()};
}

// Stays without a gap from the enter on, and nothing else.
::testing::AssertionResult StaysOnGround(const ContactRecorder& r) {
    const auto& log = *r.log;
    if (log.empty() || log[0].what != "CollisionEnter") return ::testing::AssertionFailure() << "no enter first";
    for (std::size_t i = 1; i < log.size(); ++i)
        if (log[i].what != "CollisionStay" || log[i].other != "Ground" || log[i].step != log[i - 1].step + 1)
            return ::testing::AssertionFailure() << "notice " << i << ": " << log[i].what << " with " << log[i].other
                                                 << " at step " << log[i].step;
    return ::testing::AssertionSuccess();
}

TEST(PhysicsPairIndex, PairsThatEndAmongOthersLeaveTheOthersNoticesAsTheyWere) {
    test::TestEngine t;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    std::vector<Crate> crates;
    for (int i = 0; i < 6; ++i) crates.push_back(MakeCrate("Crate" + std::to_string(i), -10.0f + 3.0f * static_cast<float>(i)));
    t.Seconds(0.5);
    for (const Crate& c : crates) ASSERT_TRUE(StaysOnGround(*c.log)) << c.go->name();

    // The first and the fourth go: the pairs after them move up.
    Destroy(crates[0].go);
    Destroy(crates[3].go);
    t.Seconds(0.3);
    // A new one lands among the rest, then another goes.
    Crate late = MakeCrate("Late", 8.0f);
    t.Seconds(0.3);
    Destroy(crates[1].go);
    t.Seconds(0.3);
    for (int i : {2, 4, 5}) EXPECT_TRUE(StaysOnGround(*crates[static_cast<std::size_t>(i)].log)) << i;
    EXPECT_TRUE(StaysOnGround(*late.log));

    // The ground goes: each one left hears one exit.
    Destroy(ground);
    t.Seconds(0.1);
    for (ContactRecorder* r : {crates[2].log, crates[4].log, crates[5].log, late.log}) {
        EXPECT_EQ(r->Count("CollisionExit"), 1);
        EXPECT_EQ(r->Count("CollisionEnter"), 1);
    }
}

}  // namespace
}  // namespace dm
