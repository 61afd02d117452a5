/*
 * Checks the frame-by-frame picture of keys, mouse buttons, touches and pointer position that
 * Input makes from queued events. A test queues events, starts a frame and only then asks, because
 * the answers hold for the current frame. Input's state is static and so shared by the tests,
 * which is why the fixture resets it before and after each one. The key name tests at the end work
 * without that state.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace dm {

// Lets GoogleTest print a phase by name when a comparison fails. It has to be in dm, the namespace
// of TouchPhase, to be found by argument-dependent look-up; inside the unnamed namespace it would
// be ignored.
static void PrintTo(TouchPhase p, std::ostream* os) {
    // Indexed by the enum's value, so the order must match TouchPhase and a new phase needs its
    // name here.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << names[static_cast<int>(p)];
}

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Frames at a fixed 60 Hz step.
    void Frame() {
        // The time is worked out from the counter instead of being summed up, so rounding errors
        // do not build up. Dividing by 60.0 keeps the fraction.
        Input::BeginFrame(frame_ / 60.0, frame_);
        ++frame_;
    }

    int frame_ = 0;
};

TEST_F(InputTest, KeyIsDownOnlyOnItsFirstFrameAndUpOnlyOnTheFrameItIsReleased) {
    Input::QueueKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Input::QueueKey(KeyCode::Escape, true);  // a repeat while held is no new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::QueueKey(KeyCode::Escape, false);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // On the frame of the release GetKey is already false; only GetKeyUp reports it.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// One row per kind of button: how to press/release it and what the game sees.
struct ButtonKind {
    const char* name;
    std::function<void(bool down)> queue;
    std::function<bool()> down, held, up;
};

// The touch is queued with id 4 but read at index 0, since it is the only one. The count is
// checked first because GetTouch on an empty list logs an error. A lifted touch is still listed
// for one frame with phase Ended, so held has to exclude that phase to agree with keys. Button 1
// is used because button 0 would act as a finger too.
std::vector<ButtonKind> ButtonKinds() {
    return {
        {"key", [](bool d) { Input::QueueKey(KeyCode::Space, d); },
         [] { return Input::GetKeyDown(KeyCode::Space); }, [] { return Input::GetKey(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse button", [](bool d) { Input::QueueMouseButton(1, d, {5, 5}); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"touch", [](bool d) { Input::QueueTouch(4, d ? TouchPhase::Began : TouchPhase::Ended, {5, 5}); },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase != TouchPhase::Ended; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
    };
}

TEST_F(InputTest, PressesWithinOneFrameAreSpreadOverFramesNotLost) {
    for (const ButtonKind& kind : ButtonKinds()) {
        SCOPED_TRACE(kind.name);
        // The kinds share Input's static state, so each starts from nothing.
        Input::Reset();
        // Two quick taps between two frames: down, up, down, up.
        kind.queue(true);
        kind.queue(false);
        kind.queue(true);
        kind.queue(false);
        struct Seen { bool down, held, up; };
        // One change is let through per frame: down, up, down and up take frames 0 to 3, and frame
        // 4 is idle again.
        const Seen expected[] = {
            {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false},
        };
        for (size_t f = 0; f < std::size(expected); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            Frame();
            EXPECT_EQ(kind.down(), expected[f].down);
            EXPECT_EQ(kind.held(), expected[f].held);
            EXPECT_EQ(kind.up(), expected[f].up);
        }
        EXPECT_FALSE(Input::HasPendingEvents());
    }
}

TEST_F(InputTest, HeldOverEventsKeepTheirOrderPerKeyButNotAcrossKeys) {
    Input::QueueKey(KeyCode::A, true);
    Input::QueueKey(KeyCode::A, false);  // must wait a frame
    Input::QueueKey(KeyCode::B, true);   // another key is not held back by A
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    // What still waits is the release of A, which cannot share a frame with its press.
    EXPECT_TRUE(Input::HasPendingEvents());
    // This press must line up behind the waiting release: the release plays on the next frame and
    // the press on the one after. Played at once, it would be a repeat of a held key and be lost.
    Input::QueueKey(KeyCode::A, true);  // arrives after the held-over release
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, AnyKeyDownCountsKeysAndMouseButtonsAnyPressDownFingersTooOnTheirFirstFrame) {
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    Input::QueueKey(KeyCode::F5, true);
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();  // still held
    EXPECT_FALSE(Input::anyKeyDown());
    // F5 is still held here, so the result comes from the new button alone.
    Input::QueueMouseButton(2, true, {0, 0});
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    Input::QueueTouch(1, TouchPhase::Began, {0, 0});
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyPressDown());  // a finger touching down is a press
    Frame();                              // the finger stays: no new press
    EXPECT_FALSE(Input::anyPressDown());
    // F5 has to be released first, as pressing a held key again is no new press. Button 2 and
    // finger 1 are still down at that point and must not hide the new one.
    Input::QueueKey(KeyCode::F5, false);
    Frame();
    Input::QueueKey(KeyCode::F5, true);
    Frame();
    EXPECT_TRUE(Input::anyPressDown());
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroWithoutRealTouches) {
    struct Step {
        std::function<void()> queue;
        int touches;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // Each row is one frame and continues from the row before. The press reports no movement
    // although the mouse came from (1,1). The release carries its own position, so going from
    // (30,20) to (40,25) gives a delta of (10,5) together with phase Ended.
    const Step steps[] = {
        {[] { Input::QueueMouseMove({1, 1}); }, 0, {}, {}, {}},  // hovering is no touch
        {[] { Input::QueueMouseButton(0, true, {10, 20}); }, 1, TouchPhase::Began, {10, 20}, {0, 0}},
        {[] { Input::QueueMouseMove({30, 20}); }, 1, TouchPhase::Moved, {30, 20}, {20, 0}},
        {[] {}, 1, TouchPhase::Stationary, {30, 20}, {0, 0}},
        {[] { Input::QueueMouseButton(0, false, {40, 25}); }, 1, TouchPhase::Ended, {40, 25}, {10, 5}},
        {[] {}, 0, {}, {}, {}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        steps[i].queue();
        Frame();
        ASSERT_EQ(Input::touchCount(), steps[i].touches);
        // Without a touch the other columns mean nothing, and GetTouch(0) would log an error.
        if (steps[i].touches == 0) continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, steps[i].phase);
        EXPECT_EQ(t.position, steps[i].position);
        EXPECT_EQ(t.deltaPosition, steps[i].delta);
        EXPECT_EQ(glm::vec2(Input::mousePosition()), steps[i].position);
        EXPECT_EQ(Input::mousePosition().z, 0.0f);
    }
}

TEST_F(InputTest, RealTouchesReplaceTheMouseFinger) {
    Input::QueueMouseButton(0, true, {1, 1});
    Input::QueueTouch(7, TouchPhase::Began, {50, 60});
    Input::QueueTouch(2, TouchPhase::Began, {70, 80});
    Frame();
    // Two and not three: while real touches exist, the held left button is not listed as a finger.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);  // in the order they touched
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_TRUE(Input::GetMouseButton(0));  // mouse code still sees the button

    Input::QueueTouch(7, TouchPhase::Moved, {53, 64});
    Input::QueueTouch(2, TouchPhase::Canceled, {70, 80});
    Frame();
    // A cancelled touch stays in the list for the frame in which it ends, so the count drops only
    // on the next one.
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(a.deltaPosition, glm::vec2(3, 4));
    EXPECT_FLOAT_EQ(a.deltaTime, 1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    Input::QueueTouch(7, TouchPhase::Ended, {53, 64});
    Frame();
    // Finger 7 has just ended but still counts as a real touch for this frame, which keeps the
    // mouse finger hidden once more.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Frame();  // only the mouse is left
    ASSERT_EQ(Input::touchCount(), 1);
    // The button has been held since the first frame, so its finger comes back as Stationary at
    // the old place and not as a new press.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(1, 1));
}

TEST_F(InputTest, TouchOutOfRangeIsAnErrorAndADefaultTouch) {
    LogCapture log;
    Frame();
    Touch t = Input::GetTouch(0);
    // The id -1 marks the default touch. Index 0 is already out of range when nothing touches the
    // screen.
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch(0)"));
}

TEST_F(InputTest, ResetForgetsHeldAndQueuedInputAndTheScreenSize) {
    Input::SetScreenSize(800, 600);
    Input::QueueKey(KeyCode::A, true);
    Input::QueueMouseButton(0, true, {3, 4});
    Frame();
    // No frame runs between this and Reset, so B is only queued while A and the mouse button are
    // already held. The frame after Reset would play B if the queue had survived.
    Input::QueueKey(KeyCode::B, true);
    Input::Reset();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0));
    // The size is back at the default of 1280 by 720 and not the 800 by 600 set above.
    EXPECT_EQ(Input::screenWidth(), 1280);
    EXPECT_EQ(Input::screenHeight(), 720);
}

TEST(InputKeyCode, NamesAreCaseInsensitiveAndUnknownIsNone) {
    // Apart from upper and lower case the whole name has to match: a trailing space gives None,
    // and so does Alpha10, although it starts with the valid name Alpha1.
    const std::pair<const char*, KeyCode> cases[] = {
        {"Escape", KeyCode::Escape}, {"escape", KeyCode::Escape},   {"A", KeyCode::A},
        {"z", KeyCode::Z},           {"Alpha1", KeyCode::Alpha1},   {"ALPHA0", KeyCode::Alpha0},
        {"space", KeyCode::Space},   {"F12", KeyCode::F12},         {"pagedown", KeyCode::PageDown},
        {"Backquote", KeyCode::Backquote}, {"", KeyCode::None},     {"Escape ", KeyCode::None},
        {"Alpha10", KeyCode::None},  {"F13", KeyCode::None},
    };
    for (auto& [name, key] : cases) EXPECT_EQ(KeyCodeFromName(name), key) << '"' << name << '"';
}

TEST(InputKeyCode, EveryKeyRoundTripsThroughItsName) {
    // Relies on the key codes running from 0 to kKeyCodeCount - 1 without gaps. Two keys with the
    // same name would fail, since a name leads back to only one key.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // The round trip would also pass with wrong names used consistently, so two names are checked
    // literally.
    EXPECT_STREQ(KeyCodeName(KeyCode::Alpha9), "Alpha9");
    EXPECT_STREQ(KeyCodeName(KeyCode::PageDown), "PageDown");
}

}  // namespace
}  // namespace dm
