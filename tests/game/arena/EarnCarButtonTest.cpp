// The dialog bubble of a car still to be earned: its parts counter, where a
// tap on it leads, touches stopping while the scene goes, and its pop-in
// and collapse.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "game/app/SaveData.h"
#include "tests/game/arena/VehiclePickerKit.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

using test::IsArena;
using test::PickerKit;

// The parts as stored, held to what the car needs: a damaged store never
// makes the bubble claim more.
TEST(EarnCarButton, TheCounterShowsThePartsAsStored) {
    // The stored count is capped at what the car needs, 10 for cars 16 and 17 and 30 for car 20. A
    // stored 12 therefore shows as 10/10, while 29 stays under its cap and shows as 29/30.
    struct Case {
        int car;
        int stored;  // -1: no key
        const char* shows;
    };
    for (const Case c : {Case{16, -1, "0/10"}, Case{16, 3, "3/10"}, Case{17, 12, "10/10"}, Case{20, 29, "29/30"}}) {
        test::TestEngine t;
        // Stored before the picker loads, so the bubble starts on a store that already holds the
        // count. The -1 row writes nothing, and a missing key has to read as 0.
        if (c.stored >= 0) SaveData::SetMachinePartNumber(c.car, c.stored);
        PickerKit kit(t);
        kit.Load();
        EXPECT_EQ(kit.bubble(c.car)->partsText->text(), c.shows) << "car " << c.car;
    }
}

// A bubble of `car` on the screen, at a free spot, with a label of its own.
EarnCarButton* MakeButton(int car, const glm::vec3& at) {
    // The fields are filled in after AddComponent, so the tests run one frame before they look at
    // the label or tap. The label begins with a text of its own, which tells whether the button
    // has written to it.
    GameObject* go = GameObject::Create("TestBubble");
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize({2.0f, 2.0f});
    auto* label = go->AddComponent<TextMesh>();
    label->SetText("scene text");
    auto* button = go->AddComponent<EarnCarButton>();
    button->carNumber = car;
    button->partsNeeded = 10;
    button->partsText = Ref<TextMesh>(label);
    return button;
}

// Two borders lie side by side in these cases: car 15 already leads to an arena, but its label is
// left alone, and only from car 16 on does the counter replace the text.
struct LeadCase {
    const char* what;
    int car;
    bool toArena;
};

class EarnCarButtonLeads : public ::testing::TestWithParam<LeadCase> {};

TEST_P(EarnCarButtonLeads, ATapLoadsWhereTheCarIsEarnedAfterASecond) {
    const LeadCase c = GetParam();
    test::TestEngine t;
    SaveData::SetMachinePartNumber(c.car, 4);
    PickerKit kit(t);
    kit.Load();
    // Above the stage, where nothing else takes the tap.
    EarnCarButton* button = MakeButton(c.car, {-8.0f, 5.0f, 0.0f});
    t.Frame();
    EXPECT_EQ(button->partsText->text(), c.car > 15 ? "4/10" : "scene text");
    const double tapped = PickerKit::ReleaseTime();
    kit.Tap({-8.0f, 5.0f, 0.0f});
    ASSERT_EQ(kit.requested.size(), 1u);
    if (c.toArena) {
        EXPECT_TRUE(IsArena(kit.requested[0])) << kit.requested[0];
        EXPECT_EQ(kit.mode, LoadMode::LoadingCacheStreamFadeInAsync);
    } else {
        EXPECT_EQ(kit.requested[0], "selectlevel");
        EXPECT_EQ(kit.mode, LoadMode::LoadingCacheStreamFadeAsync);
    }
    EXPECT_FALSE(kit.TouchesOn());
    kit.Tap({-8.0f, 5.0f, 0.0f});
    EXPECT_EQ(kit.requested.size(), 1u) << "a second tap asks for nothing";
    t.Seconds(1.5);
    // The change is due 1.25 to 1.35 s after the release, so the 1.5 s run above has to outlast
    // it.
    EXPECT_NEAR(kit.changingAt - tapped, 1.3, 0.05);
}

// The `what` of a case becomes part of its test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(EarnCarButton, EarnCarButtonLeads,
                         ::testing::Values(LeadCase{"Car14ToTheIslands", 14, false},
                                           LeadCase{"CarLeftAt0ToTheIslands", 0, false},
                                           LeadCase{"Car15ToAnArena", 15, true}, LeadCase{"Car16ToAnArena", 16, true}),
                         [](const ::testing::TestParamInfo<LeadCase>& p) { return std::string(p.param.what); });

TEST(EarnCarButton, TheBubbleOfTheScreenTakesTheTap) {
    test::TestEngine t;
    SaveData::FreedomPlayerMachineName("machinecar_17");
    PickerKit kit(t);
    kit.Load();
    t.Seconds(0.6);  // the bubble has grown in
    kit.Tap(kit.BubblePoint(17));
    ASSERT_EQ(kit.requested.size(), 1u);
    EXPECT_TRUE(IsArena(kit.requested[0]));
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_17") << "the saved car is not changed";
}

TEST(EarnCarButton, ATapTheLoaderRefusesLeavesTouchesOn) {
    test::TestEngine t;
    RenderSystem::Ensure();
    // This load is still fading when its scene becomes active. The loop below stops on the first
    // frame that has selectmachine, which leaves the loader busy for the first tap.
    App::GetMgrLevel()->LoadScene("selectmachine", 0.0f, LoadMode::FadeAsync);
    while (t->scenes().GetActiveScene().name != "selectmachine") t.Frame();
    PickerKit kit(t);
    // Listening starts after the scene has come in, so `requested` holds what the taps ask for and
    // not the load above.
    kit.Listen();
    EarnCarButton* button = MakeButton(16, {-8.0f, 5.0f, 0.0f});
    t.Frame();
    ASSERT_TRUE(App::GetMgrLevel()->isLoading());
    kit.Tap({-8.0f, 5.0f, 0.0f});
    EXPECT_TRUE(kit.requested.empty());
    EXPECT_TRUE(kit.TouchesOn()) << "the screen still answers";
    t.Seconds(0.5);
    kit.Tap({-8.0f, 5.0f, 0.0f});
    EXPECT_EQ(kit.requested.size(), 1u);
    EXPECT_NE(button, nullptr);
}

TEST(EarnCarButton, ACollapseCutsThePopInShortAndEndsSideways) {
    test::TestEngine t;
    PickerKit kit(t);
    kit.Load();
    EarnCarButton* button = kit.bubble(20);
    Transform* tr = button->transform();
    button->DialogBoxShow();
    // A tenth of a second leaves the pop-in halfway, so the collapse has to start from a width
    // between 0.2 and 1.
    t.Seconds(0.1);
    const float reached = tr->localScale().x;
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 1.0f);
    button->Hide();
    t.Frame();
    EXPECT_LT(tr->localScale().x, reached) << "from where it got to";
    t.Seconds(0.25);
    // The width goes to 0 while the height stays at 0.3; the object remains active, so the scale
    // alone hides the bubble.
    EXPECT_TRUE(test::Near(tr->localScale(), glm::vec3(0.0f, 0.3f, 0.0f)));
    button->Hide();  // already collapsed: no change
    t.Seconds(0.25);
    EXPECT_TRUE(test::Near(tr->localScale(), glm::vec3(0.0f, 0.3f, 0.0f)));
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dm
