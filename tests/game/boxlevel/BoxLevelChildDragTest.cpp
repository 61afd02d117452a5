// The car of a box level, loaded the way a child loads it: the right block
// taken where the scene draws it and dragged straight up (the ground's
// columns lie half a slot off the car's), slowly or quickly, on the screens
// children hold. What the car's mark promises while the block is held is
// what the release does.
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/support/Hands.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace dm {
namespace {

BoxLevelController* Level() { return BoxLevelController::instance; }

bool Idle() {
    BoxLevelController* c = Level();
    if (!c || !c->inputReady) return false;
    for (const auto& b : c->blocks)
        if (b && (b->_dragging || b->_falling)) return false;
    return true;
}

// The resting block whose number the car needs, and where its cells are drawn.
struct Held {
    NumberBlock* block = nullptr;
    glm::vec3 low{1e9f}, high{-1e9f};  // its cells' lower left and upper right
};
Held RightBlock() {
    Held h;
    for (const auto& ref : Level()->blocks) {
        NumberBlock* b = ref.Get();
        if (!b || !Level()->IsRightNumber(b->_number)) continue;
        h.block = b;
        for (BoxCell* c : b->GetComponentsInChildren<BoxCell>()) {
            h.low = glm::min(h.low, c->transform()->position());
            h.high = glm::max(h.high, c->transform()->position());
        }
        return h;
    }
    return h;
}

struct SlotRow {
    float left = 1e9f, right = -1e9f, top = -1e9f;
};
SlotRow Slots() {
    SlotRow row;
    for (Transform* s : Level()->numberBoard->SlotTransforms()) {
        row.left = std::min(row.left, s->position().x);
        row.right = std::max(row.right, s->position().x);
        row.top = std::max(row.top, s->position().y);
    }
    return row;
}

const SpriteRenderer* CarMark() { return Level()->carMarkRenderer.Get(); }
bool ShowsRight() { return CarMark() && CarMark()->enabled() && Level()->carTintRenderer->color() == Level()->rightTint; }
bool ShowsError() { return CarMark() && CarMark()->enabled() && Level()->carTintRenderer->color() == Level()->errorTint; }

class BoxLevelChildDrag : public ::testing::TestWithParam<test::ScreenSize> {
protected:
    void Open() {
        test::TestEngineOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        t.reset();  // one engine at a time
        t = std::make_unique<test::TestEngine>(options);
        RenderSystem::Ensure();
        SaveData::BoxSceneTheme(1);
        SaveData::BoxThemeLevel(1);
        ASSERT_TRUE((*t)->scenes().LoadScene("boxlevel_1"));
        ASSERT_TRUE(test::RunUntil(*t, Idle, 10.0));
    }
    // Presses the block's middle, slides the finger by `by` (world units) in
    // `seconds` and holds it there a moment, still pressed.
    void Carry(const Held& h, glm::vec2 by, double seconds, test::Hands& hands) {
        const glm::vec3 middle = (h.low + h.high) * 0.5f;
        const glm::vec2 from = test::ScreenOf(middle);
        const glm::vec2 to = test::ScreenOf(middle + glm::vec3(by, 0.0f));
        hands.finger().Down(from);
        const int frames = hands.FramesIn(seconds);
        for (int i = 1; i <= frames; ++i) hands.finger().MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
    }
    std::unique_ptr<test::TestEngine> t;
};

// Straight up from where it rests, slowly and quickly: the block goes onto
// the slots nearest it, the car shows the right mark while it is held, and
// the car takes it and drives off with it.
TEST_P(BoxLevelChildDrag, ABlockDraggedStraightUpOntoTheCarIsLoaded) {
    for (const double seconds : {test::Hands::kSlow, test::Hands::kQuick}) {
        SCOPED_TRACE(fmt::format("a drag of {} s", seconds));
        LogCapture log;
        Open();
        const Held h = RightBlock();
        ASSERT_NE(h.block, nullptr);
        const SlotRow slots = Slots();
        // Up until the bottom row is a cell above the slots; the block's
        // columns stay where they were, half a slot off the car's.
        test::Hands hands(*t);
        Carry(h, {0.0f, slots.top + 1.5f - h.low.y}, seconds, hands);
        EXPECT_TRUE(ShowsRight());
        hands.finger().Up();
        const int before = Level()->questionIndex;
        EXPECT_TRUE(test::RunUntil(*t, [&] { return Level()->questionIndex != before; }, 8.0))
            << "the car never took the block";
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

// A block held hanging past the car's far end, or over its number sign, shows
// the error mark, and let go there it goes back to where it was taken.
TEST_P(BoxLevelChildDrag, ABlockHangingPastAnEndOfTheCarIsRefusedAndGoesBack) {
    Open();
    const SlotRow slots = Slots();
    const int question = Level()->questionIndex;
    for (const bool pastTheRight : {true, false}) {
        SCOPED_TRACE(pastTheRight ? "past the right end" : "over the sign");
        const Held h = RightBlock();
        ASSERT_NE(h.block, nullptr);
        const glm::vec3 home = h.low;
        // The block's leftmost cell over the last slot, the rest past the
        // car's end; or its rightmost cell over the first slot, the rest over
        // the sign and beyond.
        const float dx = pastTheRight ? slots.right - h.low.x : slots.left - h.high.x;
        test::Hands hands(*t);
        Carry(h, {dx, slots.top + 1.5f - h.low.y}, test::Hands::kSlow, hands);
        EXPECT_TRUE(ShowsError());
        hands.finger().Up();
        ASSERT_TRUE(test::RunUntil(*t, Idle, 3.0));
        EXPECT_EQ(Level()->questionIndex, question);
        const Held back = RightBlock();
        ASSERT_EQ(back.block, h.block);
        EXPECT_NEAR(back.low.x, home.x, 0.01f);
        EXPECT_NEAR(back.low.y, home.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxLevelChildDrag, ::testing::ValuesIn(test::ChildScreens()),
                         [](const auto& screen) { return screen.param.name(); });

}  // namespace
}  // namespace dm
