// The number board: the question's number, slots lifted over car boxes, the
// occupied marks of a hovering block, and the rides in and out with their
// sounds, ending with the delivered block's shape recorded, the car boxes and
// the block gone and the next question handed to the controller.
#include "engine/assets/Template.h"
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
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/LinkedBlock.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/game/support/BoxLevelFixture.h"
#include "tests/game/support/CarrierParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<Template> CarBoxTemplate() {
    json markers = json::array();
    for (const char* name : {"Up", "Down", "Left", "Right"}) markers.push_back({{"name", name}, {"active", false}});
    json box = {{"name", "CarBox"},
                {"components",
                 json::array({{{"type", "LinkedBlock"},
                               {"_upMarker", "CarBox/Up"},
                               {"_downMarker", "CarBox/Down"},
                               {"_leftMarker", "CarBox/Left"},
                               {"_rightMarker", "CarBox/Right"}}})},
                {"children", markers}};
    return Template::FromJson(json{{"objects", json::array({box})}}, "carbox.template.json");
}

std::shared_ptr<Template> CarGroupTemplate() {
    json group = {{"name", "CarGroup"}, {"components", json::array({{{"type", "BoxGroup"}}})}};
    return Template::FromJson(json{{"objects", json::array({group})}}, "cargroup.template.json");
}

bool MarkerOn(const LinkedBlock* box, const char* side) {
    return box->transform()->Find(side)->gameObject()->activeSelf();
}

class NumberBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        ASSERT_NE(App::GetMgrAudio(), nullptr);
        // Three slots at world x -1.5, 0 and 1.5, standing 1 below the board at (0, 3).
        board = fx.MakeBoard({-1.5f, 0.0f, 1.5f}, 2.0f, {0.0f, 3.0f});
        GameObject* number = GameObject::Create("Number");
        number->transform()->SetParent(board->transform(), false);
        board->_numberRenderer = number->AddComponent<SpriteRenderer>();
        for (int n = 1; n <= 5; ++n) board->_numberSprites.push_back(Sprite::Placeholder("board_" + std::to_string(n)));
        for (int i = 0; i < 2; ++i) board->_wheelSpins.push_back(test::AddWheelSpin(board->transform()));
        fade = test::AddFade(board->transform(), "Aperture");
        fade->SetValue(1.0f);  // as the last question left it
        board->_arrivalFades.push_back(fade);
        board->_carBoxGroupTemplate = CarGroupTemplate();
        board->_carBoxTemplate = CarBoxTemplate();
        SaveData::questionShapes.clear();
    }
    void TearDown() override { SaveData::questionShapes.clear(); }

    std::vector<double> Started(const std::string& clip) const { return test::StartTimes(*sink, clip); }
    double Now() { return Engine::Get().time().unscaledTime; }
    bool WheelsSpinning() const {
        for (const Ref<TweenRotation>& w : board->_wheelSpins)
            if (!w->enabled()) return false;
        return true;
    }
    float SlotLocalY(int i) const { return board->_slots[static_cast<std::size_t>(i)]->localPosition().y; }

    // A bare cell at a world point (enough for the occupancy test).
    BoxCell* Cell(glm::vec2 at) {
        GameObject* go = GameObject::Create("Cell");
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        return go->AddComponent<BoxCell>();
    }

    // Car boxes in columns -1.5 (two high) and 0, and one 0.2 beside the last slot.
    void LoadCarBoxes() {
        board->StartRoutine(board->SetupWithCarBoxes(3, {-1.5f, -1.0f}, {{0, 0}, {0, 1.5f}, {1.5f, 0}, {3.2f, 0}}));
        fx.Frame();
    }

    test::BoxLevelFixture fx;
    RecordingSink* sink = nullptr;
    NumberBoard* board = nullptr;
    TweenAlpha* fade = nullptr;
};

TEST_F(NumberBoardTest, SetupEmptyShowsTheNumberAndPutsEverySlotDown) {
    const std::vector<float> xs = {-1.5f, 0.0f, 1.5f};
    for (int n : {1, 5}) {
        LogCapture log;
        board->SetupEmpty(n);
        EXPECT_EQ(board->_numberRenderer->sprite(), board->_numberSprites[static_cast<std::size_t>(n - 1)]) << n;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(board->_slots[static_cast<std::size_t>(i)]->localPosition(), glm::vec3(xs[static_cast<std::size_t>(i)], 0, 0));
        EXPECT_FALSE(board->hasCarBoxes());
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    // A number without a sprite is an error and shows none, never a neighbour's.
    for (int n : {0, 6, -2}) {
        LogCapture log;
        board->SetupEmpty(n);
        EXPECT_EQ(board->_numberRenderer->sprite(), nullptr) << n;
        EXPECT_EQ(log.ErrorCount(), 1) << n;
    }
}

TEST_F(NumberBoardTest, CarBoxesAreLinkedAtTheEndOfTheFrameAndLiftTheSlotsOverThem) {
    board->SetupEmpty(1);
    board->_slots[2]->SetLocalPosition({1.5f, 0.4f, 0.2f});
    board->StartRoutine(board->SetupWithCarBoxes(3, {-1.5f, -1.0f}, {{0, 0}, {0, 1.5f}, {1.5f, 0}, {3.2f, 0}}));
    // The first step: the number and the boxes; the slots and the flag wait.
    EXPECT_EQ(board->_numberRenderer->sprite(), board->_numberSprites[2]);
    BoxGroup* group = board->_boxContainer->gameObject()->GetComponentInChildren<BoxGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform()->parent(), board->_boxContainer.Get());
    EXPECT_NEAR(group->transform()->localPosition().x, -1.5f, 1e-6f);
    EXPECT_NEAR(group->transform()->localPosition().y, -0.95f, 1e-6f);
    ASSERT_EQ(group->boxes.size(), 4u);
    EXPECT_FALSE(board->hasCarBoxes());
    EXPECT_TRUE(board->_carBoxes.empty());
    EXPECT_FLOAT_EQ(SlotLocalY(2), 0.4f);

    fx.Frame();
    EXPECT_TRUE(board->hasCarBoxes());
    ASSERT_EQ(board->_carBoxes.size(), 4u);
    EXPECT_TRUE(MarkerOn(board->_carBoxes[0].Get(), "Up"));
    EXPECT_TRUE(MarkerOn(board->_carBoxes[0].Get(), "Right"));
    EXPECT_TRUE(MarkerOn(board->_carBoxes[1].Get(), "Down"));
    EXPECT_FALSE(MarkerOn(board->_carBoxes[3].Get(), "Left"));
    // Two boxes in the first column lift its slot two cells, one box the
    // second slot one cell; a box 0.2 beside the third slot lifts nothing.
    EXPECT_FLOAT_EQ(SlotLocalY(0), 3.0f);
    EXPECT_FLOAT_EQ(SlotLocalY(1), 1.5f);
    EXPECT_EQ(board->_slots[2]->localPosition(), glm::vec3(1.5f, 0.0f, 0.0f));

    // The next question without car boxes puts the slots down again.
    board->SetupEmpty(2);
    EXPECT_FALSE(board->hasCarBoxes());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(SlotLocalY(i), 0.0f);
}

TEST_F(NumberBoardTest, ASlotIsOccupiedByACellWithinHalfACellBesideItAndNotAboveTheDistance) {
    board->SetupEmpty(1);  // the middle slot stands at world (0, 3)
    const Transform* slot = board->_slots[1].Get();
    struct Case {
        const char* what;
        std::vector<glm::vec2> cells;
        bool occupied;
    };
    const std::vector<Case> cases = {
        {"no cells", {}, false},
        {"right on it", {{0.0f, 3.0f}}, true},
        {"exactly 0.75 to the right", {{0.75f, 3.0f}}, true},
        {"exactly 0.75 to the left", {{-0.75f, 3.0f}}, true},
        {"0.76 to the side", {{0.76f, 3.0f}}, false},
        {"exactly the distance above", {{0.0f, 3.5f}}, true},
        {"above the distance", {{0.0f, 3.51f}}, false},
        {"far below in its column", {{0.5f, -6.5f}}, true},
        {"a later cell fills it", {{4.5f, 3.0f}, {3.0f, 3.0f}, {0.0f, 3.25f}}, true},
    };
    for (const Case& c : cases) {
        std::vector<BoxCell*> cells;
        for (glm::vec2 p : c.cells) cells.push_back(Cell(p));
        EXPECT_EQ(board->IsSlotOccupied(slot, &cells, 0.5f), c.occupied) << c.what;
    }
    EXPECT_FALSE(board->IsSlotOccupied(slot, nullptr, 0.5f));
}

TEST_F(NumberBoardTest, MarkSlotPutsAndTakesOnlyTheOccupiedMark) {
    board->SetupEmpty(1);
    std::vector<BoxCell*> over = {Cell({-1.5f, 3.25f}), Cell({0.0f, 3.25f})};
    const auto other = Sprite::Placeholder("painted");
    board->_slotRenderers[1]->SetSprite(other);
    for (int i = 0; i < 3; ++i) board->MarkSlot(i, &over, 0.26f);
    EXPECT_EQ(board->_slotRenderers[0]->sprite(), board->_occupiedSprite);
    EXPECT_EQ(board->_slotRenderers[1]->sprite(), other);  // another sprite is never touched
    EXPECT_EQ(board->_slotRenderers[2]->sprite(), nullptr);
    // Marking again changes nothing.
    board->MarkSlot(0, &over, 0.26f);
    EXPECT_EQ(board->_slotRenderers[0]->sprite(), board->_occupiedSprite);

    // Clearing (no cells) takes the occupied mark and leaves the other sprite.
    for (int i = 0; i < 3; ++i) board->MarkSlot(i, nullptr, 0.0f);
    EXPECT_EQ(board->_slotRenderers[0]->sprite(), nullptr);
    EXPECT_EQ(board->_slotRenderers[1]->sprite(), other);

    // Slots that do not exist (or have no renderer entry) are errors and change nothing.
    board->_slotRenderers.pop_back();
    for (int bad : {-1, 2, 3}) {
        LogCapture log;
        board->MarkSlot(bad, &over, 10.0f);
        EXPECT_EQ(log.ErrorCount(), 1) << bad;
    }
    EXPECT_EQ(board->_slotRenderers[0]->sprite(), nullptr);
}

TEST_F(NumberBoardTest, SlotTransformsListsTheLiveSlotsInOrderInOneKeptList) {
    const std::vector<Transform*>& a = board->SlotTransforms();
    ASSERT_EQ(a.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a[i], board->_slots[i].Get());
    const Transform* const* data = a.data();
    const std::vector<Transform*>& b = board->SlotTransforms();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.data(), data);  // refreshed in place, no new storage

    Destroy(board->_slots[1]->gameObject());
    fx.Frame();
    const std::vector<Transform*>& c = board->SlotTransforms();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1], board->_slots[2].Get());
}

TEST_F(NumberBoardTest, RideInComesFromTheLeftAndFadesTheArtInOnArrival) {
    board->transform()->SetPosition({12.0f, 3.0f, 4.0f});
    const double start = Now();
    board->StartRoutine(board->RideIn());
    EXPECT_EQ(board->transform()->position(), glm::vec3(-25.0f, 3.0f, 0.0f));
    ASSERT_EQ(Started("skateboard_come").size(), 1u);
    EXPECT_NEAR(Started("skateboard_come")[0], start, 1e-9);
    EXPECT_TRUE(WheelsSpinning());
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);  // reset to its start

    fx.Seconds(1.15);
    EXPECT_TRUE(Started("aperture_appear").empty());
    fx.Seconds(0.1);
    ASSERT_EQ(Started("aperture_appear").size(), 1u);
    EXPECT_NEAR(Started("aperture_appear")[0] - start, 1.2, 1.5 * kFrame);
    fx.Seconds(0.2);  // 1.45 s: still arriving
    EXPECT_TRUE(WheelsSpinning());
    EXPECT_LT(board->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(fade->value(), 0.0f);
    EXPECT_FALSE(fade->enabled());

    fx.Seconds(0.1);  // 1.55 s
    EXPECT_NEAR(board->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(board->transform()->position().y, 3.0f);
    EXPECT_FALSE(WheelsSpinning());
    EXPECT_FALSE(board->_wheelSpins[1]->enabled());
    EXPECT_TRUE(fade->enabled());
    EXPECT_EQ(fade->direction(), 1);
    fx.Seconds(0.6);
    EXPECT_FLOAT_EQ(fade->value(), 1.0f);
    EXPECT_EQ(Started("skateboard_come").size(), 1u);
}

TEST_F(NumberBoardTest, RideOutLinksTheCarBoxesToTheBlockRidesAwayAndHandsOverTheQuestion) {
    LoadCarBoxes();
    board->StartRoutine(board->RideIn());
    fx.Seconds(1.6);
    // The delivered block: two cells beside the right car box (world x 0, y 2.05).
    NumberBlock* block = fx.MakeBlock({1.5f, 2.05f}, {{0, 0}, {0, 1.5f}});
    fx.Frame();
    block->transform()->SetParent(board->_boxContainer.Get(), true);
    fx.controller->questionIndex = 1;
    Ref<NumberBlock> blockRef = block;
    Ref<BoxGroup> group = board->_boxContainer->gameObject()->GetComponentInChildren<BoxGroup>();
    ASSERT_TRUE(group);
    NumberBlock* other = fx.MakeBlock({-6.75f, -6.5f}, {{0, 0}});  // still on the ground

    const double start = Now();
    block->StartRoutine(board->RideOut());
    // At once: the car boxes also link to the block's cells.
    ASSERT_EQ(board->_boardCells.size(), 2u);
    const LinkedBlock* beside = board->_carBoxes[2].Get();
    EXPECT_TRUE(MarkerOn(beside, "Right"));
    EXPECT_TRUE(MarkerOn(beside, "Left"));
    EXPECT_EQ(beside->_positions.size(), 6u);

    fx.Seconds(0.45);
    EXPECT_TRUE(Started("skateboard_go").empty());
    EXPECT_FALSE(WheelsSpinning());
    EXPECT_NEAR(board->transform()->position().x, 0.0f, 1e-5f);
    fx.Seconds(0.1);
    ASSERT_EQ(Started("skateboard_go").size(), 1u);
    EXPECT_NEAR(Started("skateboard_go")[0] - start, 0.5, 1.5 * kFrame);
    EXPECT_TRUE(WheelsSpinning());

    fx.Seconds(1.1);  // 1.65 s
    EXPECT_TRUE(WheelsSpinning());
    EXPECT_TRUE(blockRef);
    EXPECT_TRUE(group);
    EXPECT_TRUE(SaveData::questionShapes.empty());

    fx.Seconds(0.1);  // 1.75 s: wheels still, the shape kept, the car emptied, the board still gliding
    EXPECT_FALSE(WheelsSpinning());
    EXPECT_FALSE(blockRef);
    EXPECT_FALSE(group);
    ASSERT_EQ(SaveData::questionShapes.size(), 5u);
    EXPECT_EQ(SaveData::questionShapes[0].size(), 2u);
    EXPECT_LT(board->transform()->position().x, 35.0f);
    EXPECT_GT(board->transform()->position().x, 30.0f);

    // The controller's next-question routine runs on the board (the block is
    // gone): the blocks left in play shrink away one after the other.
    fx.Seconds(0.3);  // 2.05 s
    EXPECT_NEAR(board->transform()->position().x, 35.0f, 1e-4f);
    EXPECT_LT(other->transform()->localScale().x, 1.0f);
    fx.Seconds(0.15);
    EXPECT_TRUE(fx.controller->blocks.empty());
    EXPECT_EQ(Started("skateboard_go").size(), 1u);
    board->StopAllRoutines();  // the level file has no next question to set up
}

TEST_F(NumberBoardTest, RideOutOfAnEmptyCarLooksForNoLinksAndDestroysOnlyTheBlock) {
    board->SetupEmpty(2);
    NumberBlock* block = fx.MakeBlock({0.0f, 2.0f}, {{0, 0}, {1.5f, 0}});
    fx.Frame();
    block->transform()->SetParent(board->_boxContainer.Get(), true);
    Ref<NumberBlock> blockRef = block;
    Ref<GameObject> container = board->_boxContainer->gameObject();
    block->StartRoutine(board->RideOut());
    EXPECT_TRUE(board->_boardCells.empty());
    fx.Seconds(1.75);
    EXPECT_FALSE(blockRef);
    EXPECT_TRUE(container);
    EXPECT_EQ(container->transform()->childCount(), 0);
    board->StopAllRoutines();
}

TEST_F(NumberBoardTest, RideOutWithoutABlockStillClearsTheCarAndHandsOver) {
    LogCapture log;
    LoadCarBoxes();
    Ref<BoxGroup> group = board->_boxContainer->gameObject()->GetComponentInChildren<BoxGroup>();
    ASSERT_TRUE(group);
    Ref<NumberBlock> waiting = fx.MakeBlock({-6.75f, -6.5f}, {{0, 0}});
    board->StartRoutine(board->RideOut());
    fx.Seconds(1.75);
    EXPECT_FALSE(group);
    ASSERT_TRUE(waiting);
    EXPECT_LT(waiting->transform()->localScale().x, 1.0f);  // the next question began all the same
    board->StopAllRoutines();
    EXPECT_EQ(log.ErrorCount(), 0);

    // Without a controller the ride still ends cleanly.
    BoxLevelController::instance = nullptr;
    board->StartRoutine(board->RideOut());
    fx.Seconds(2.0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
