// The skateboard carrier: it rides in from the left when it starts, lights
// the marker of each slot that a held piece's cell stands over, and rides out
// to the right on the delivered piece's routine.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"
#include "game/app/App.h"
#include "game/boxlevel/Skateboard.h"
#include "tests/game/support/CarrierParts.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

// Builds a Skateboard by hand with a carrier, three slots with markers, two wheel spins and a
// fade, then steps the test engine and reads back what happened. Position, tween state and marker
// sprites are read from the objects themselves, while sounds are checked through the start times
// the recording sink holds. The board does nothing until the first frame, so a test that needs it
// at rest calls Arrive first. RideOut only makes a routine, which has to be started on some
// component before the board leaves.
constexpr double kFrame = 1.0 / 60.0;

class SkateboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixer takes ownership of the sink; the fixture keeps just the plain pointer to read
        // the recorded starts.
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        ASSERT_NE(App::GetMgrAudio(), nullptr);
        GameObject* go = GameObject::Create("Skateboard");
        // None of these values is a neutral one: the ride-in test can then see x replaced by -25
        // and z by 0 while y stays -1.
        go->transform()->SetPosition({6.0f, -1.0f, 2.0f});
        // The fields are filled after the component is added, which is early enough because the
        // board does not start before the first frame.
        board = go->AddComponent<Skateboard>();
        GameObject* carrier = GameObject::Create("Carrier");
        carrier->transform()->SetParent(go->transform(), false);
        board->carrier = carrier->transform();
        board->occupiedSprite = Sprite::Placeholder("occupied");
        // Slots 1 below the board, at board x -1.5, 0 and 1.5.
        for (float x : {-1.5f, 0.0f, 1.5f}) {
            GameObject* slot = GameObject::Create("Slot");
            slot->transform()->SetParent(go->transform(), false);
            slot->transform()->SetLocalPosition({x, -1.0f, 0.0f});
            // Slots and markers are pushed in pairs, so one index means the same slot in both
            // lists.
            board->slots.push_back(slot->transform());
            board->slotMarkers.push_back(slot->AddComponent<SpriteRenderer>());
        }
        for (int i = 0; i < 2; ++i) board->spinTweens.push_back(test::AddWheelSpin(go->transform()));
        fade = test::AddFade(go->transform(), "Trail");
        board->fadeTweens.push_back(fade);
    }

    std::vector<double> Started(const std::string& clip) const { return test::StartTimes(*sink, clip); }
    // Uses the unscaled clock because the ride-out test subtracts this value from a start time in
    // the sink.
    double Now() { return Engine::Get().time().unscaledTime; }
    bool Spinning() const {
        for (const Ref<TweenRotation>& w : board->spinTweens)
            if (!w->enabled()) return false;
        return true;
    }
    // Not the opposite of Spinning: with one wheel turning and one still, both return false, so a
    // half-stopped board fails either check.
    bool NoneSpinning() const {
        for (const Ref<TweenRotation>& w : board->spinTweens)
            if (w->enabled()) return false;
        return true;
    }
    float X() const { return board->transform()->position().x; }
    Transform* Cell(glm::vec2 at) {
        GameObject* go = GameObject::Create("Cell");
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        return go->transform();
    }
    // Lets the ride-in run to its end.
    void Arrive() { t.Seconds(1.6); }

    // Built before SetUp runs, so the engine already exists when the first object is created.
    test::TestEngine t;
    RecordingSink* sink = nullptr;
    Skateboard* board = nullptr;
    TweenAlpha* fade = nullptr;
};

TEST_F(SkateboardTest, RidesInWhenItStartsWithItsSoundsAndTweens) {
    EXPECT_FLOAT_EQ(X(), 6.0f);  // nothing before it starts
    t.Frame();
    ASSERT_EQ(Started("skateboard_come").size(), 1u);
    const double start = Started("skateboard_come")[0];
    EXPECT_NEAR(X(), -25.0f, 0.01f);
    EXPECT_FLOAT_EQ(board->transform()->position().y, -1.0f);
    EXPECT_FLOAT_EQ(board->transform()->position().z, 0.0f);
    EXPECT_TRUE(Spinning());
    EXPECT_TRUE(fade->enabled());  // the fades play while the board rides
    EXPECT_EQ(fade->direction(), 1);

    // About 1.1 s in, just short of the 1.2 s mark; the next step goes just past it, which
    // brackets the sound from both sides.
    t.Seconds(1.1);
    EXPECT_TRUE(Started("aperture_appear").empty());
    t.Seconds(0.15);
    ASSERT_EQ(Started("aperture_appear").size(), 1u);
    // Routines advance by whole frames, so the allowance is one and a half of them, 0.025 s.
    EXPECT_NEAR(Started("aperture_appear")[0] - start, 1.2, 1.5 * kFrame);
    EXPECT_TRUE(Spinning());
    EXPECT_LT(X(), 0.0f);

    t.Seconds(0.3);  // 1.55 s: arrived, wheels still, fades back at their start
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_TRUE(NoneSpinning());
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);
    t.Seconds(1.0);
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);  // reset without starting again
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_EQ(Started("skateboard_come").size(), 1u);
}

// The tutorial's board: its fades hold their beginning on the way in and
// play forward once it stands, 0.3 s after "aperture_appear".
TEST_F(SkateboardTest, FadesOnArrivalHoldTheirStartWhileRidingAndPlayOnceItStands) {
    // Has to be set before the first frame, in which a default board already starts its fade.
    board->fadesOnArrival = true;
    t.Frame();
    EXPECT_FALSE(fade->started());
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);
    // Later than "aperture_appear" at 1.2 s but before the board stands, so the sound alone must
    // not set the fade off.
    t.Seconds(1.4);
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);
    EXPECT_LT(X(), 0.0f);
    t.Seconds(0.15);  // 1.55 s: arrived; the fade plays forward
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_TRUE(NoneSpinning());
    EXPECT_TRUE(fade->enabled());
    EXPECT_EQ(fade->direction(), 1);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(fade->value(), 1.0f);
}

// Measured from the routine's start, the sound and the wheels begin at 0.5 s, the wheels stop
// between 1.65 and 1.75 s with the board still short of 35, and it stands at 35 by 2.05 s.
TEST_F(SkateboardTest, RideOutWaitsHalfASecondAndGlidesItsLastStretchWithTheWheelsStill) {
    Arrive();
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->SetParent(board->carrier.Get(), true);
    // The routine runs on a component of the piece, not on the board, so the ride depends on the
    // piece staying alive.
    auto* host = piece->AddComponent<SpriteRenderer>();
    const float fadeBefore = fade->value();

    {
        // Creating the routine must not run any of it: twice the half-second wait goes by and no
        // sound starts.
        Routine unstarted = board->RideOut();
        t.Seconds(1.0);
    }
    EXPECT_TRUE(Started("skateboard_go").empty());

    const double start = Now();
    host->StartRoutine(board->RideOut());
    t.Seconds(0.45);
    EXPECT_TRUE(Started("skateboard_go").empty());
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_TRUE(NoneSpinning());
    t.Seconds(0.1);
    ASSERT_EQ(Started("skateboard_go").size(), 1u);
    EXPECT_NEAR(Started("skateboard_go")[0] - start, 0.5, 1.5 * kFrame);
    EXPECT_TRUE(Spinning());

    t.Seconds(1.1);  // 1.65 s
    EXPECT_TRUE(Spinning());
    t.Seconds(0.1);  // 1.75 s
    EXPECT_TRUE(NoneSpinning());
    EXPECT_GT(X(), 30.0f);
    EXPECT_LT(X(), 35.0f);
    t.Seconds(0.3);  // 2.05 s
    EXPECT_NEAR(X(), 35.0f, 1e-4f);
    EXPECT_NEAR(piece->transform()->position().x, 35.0f, 1e-4f);  // the piece rode along
    EXPECT_FLOAT_EQ(fade->value(), fadeBefore);
    EXPECT_EQ(Started("skateboard_go").size(), 1u);
}

// Destroying the host at 0.3 s ends its routine inside the 0.5 s wait, before anything on the
// board has changed. The further 2 s would cover a whole ride.
TEST_F(SkateboardTest, RideOutOfAPieceDestroyedInItsFirstHalfSecondNeverLeaves) {
    Arrive();
    GameObject* piece = GameObject::Create("Piece");
    auto* host = piece->AddComponent<SpriteRenderer>();
    host->StartRoutine(board->RideOut());
    t.Seconds(0.3);
    Destroy(piece);
    t.Seconds(2.0);
    EXPECT_TRUE(Started("skateboard_go").empty());
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_TRUE(NoneSpinning());
}

// A slot is covered when at least one cell is no more than 0.75 away in x and no higher above it
// than the given distance. There is no limit downwards. For slot 1 at (0, -2) and distance 0.5, a
// cell at y -1.5 counts and one at -1.49 does not.
TEST_F(SkateboardTest, MarkSlotLightsCoveredSlotsAndClearsOnlyItsOwnSprite) {
    Arrive();  // the slots now stand at world y -2 and x -1.5, 0, 1.5
    struct Case {
        const char* what;
        std::vector<glm::vec2> cells;
        bool covered;
    };
    const std::vector<Case> cases = {
        {"no cells", {}, false},
        {"exactly 0.75 to the side", {{0.75f, -2.0f}}, true},
        {"0.76 to the side", {{-0.76f, -2.0f}}, false},
        {"exactly the distance above", {{0.0f, -1.5f}}, true},
        {"above the distance", {{0.0f, -1.49f}}, false},
        {"anywhere below", {{0.2f, -9.0f}}, true},
        {"a later cell covers it", {{3.0f, -2.0f}, {0.0f, -1.75f}}, true},
    };
    SpriteRenderer* marker = board->slotMarkers[1].Get();
    for (const Case& c : cases) {
        std::vector<Transform*> cells;
        for (glm::vec2 p : c.cells) cells.push_back(Cell(p));
        // Emptied before each case, since a marker still lit from the previous one would hide a
        // missed change.
        marker->SetSprite(std::shared_ptr<Sprite>());
        board->MarkSlot(1, &cells, 0.5f);
        EXPECT_EQ(marker->sprite(), c.covered ? board->occupiedSprite : nullptr) << c.what;
    }

    // Lit stays lit; no cells clear it; another sprite is never touched.
    std::vector<Transform*> over = {Cell({0.0f, -1.75f})};
    board->MarkSlot(1, &over, 0.5f);
    board->MarkSlot(1, &over, 0.5f);
    EXPECT_EQ(marker->sprite(), board->occupiedSprite);
    // A null list is accepted and counts as no cells, like the empty vector in the table.
    board->MarkSlot(1, nullptr, 0.0f);
    EXPECT_EQ(marker->sprite(), nullptr);
    const auto painted = Sprite::Placeholder("painted");
    marker->SetSprite(painted);
    board->MarkSlot(1, &over, 0.5f);
    EXPECT_EQ(marker->sprite(), painted);
    board->MarkSlot(1, nullptr, 0.0f);
    EXPECT_EQ(marker->sprite(), painted);

    // A slot index past the slots or the markers is an error and changes nothing.
    board->slotMarkers.pop_back();
    // Three slots and two markers remain, so 2 has a slot but no marker, 3 is past both and -1 is
    // before both.
    for (int bad : {-1, 2, 3}) {
        LogCapture log;
        // The large distance keeps the height limit from being the reason that nothing lights.
        board->MarkSlot(bad, &over, 100.0f);
        EXPECT_EQ(log.ErrorCount(), 1) << bad;
    }
    EXPECT_EQ(board->slotMarkers[0]->sprite(), nullptr);
}

}  // namespace
}  // namespace dm
