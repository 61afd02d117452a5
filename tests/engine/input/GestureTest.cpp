/*
 * Feeds mouse and touch input to a GestureRecognizer and checks which gesture messages reach
 * listening behaviours and what event data comes with them. The fixture makes one recogniser and
 * one listener; the tests queue input and then step frames, since queued input takes effect only
 * when a frame runs. The listener keeps message names and events in two parallel vectors, which
 * the tests read back and clear between strokes.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// Hears every gesture message and notes its name with the event it came with.
class GestureProbe : public Behaviour {
public:
    // A message is matched by the string given here, so the C++ method names are free to differ
    // from it, as Down does from OnFingerDown.
    static void Describe(Reflect<GestureProbe>& r) {
        r.Method("OnFingerDown", &GestureProbe::Down);
        r.Method("OnFingerUp", &GestureProbe::Up);
        r.Method("OnFingerMove", &GestureProbe::Move);
        r.Method("OnTap", &GestureProbe::Tap);
        r.Method("OnFingerDragBegin", &GestureProbe::DragBegin);
        r.Method("OnFingerDragMove", &GestureProbe::DragMove);
        r.Method("OnFingerDragEnd", &GestureProbe::DragEnd);
        r.Method("OnSwipe", &GestureProbe::Swipe);
    }
    void Down() { Note("OnFingerDown"); }
    void Up() { Note("OnFingerUp"); }
    void Move() { Note("OnFingerMove"); }
    void Tap() { Note("OnTap"); }
    void DragBegin() { Note("OnFingerDragBegin"); }
    void DragMove() { Note("OnFingerDragMove"); }
    void DragEnd() { Note("OnFingerDragEnd"); }
    void Swipe() { Note("OnSwipe"); }

    // The handlers take no argument, so the event is fetched while the message is being delivered
    // and stored by value. Both vectors grow together, which makes index i the same message in
    // each. Clear both before relying on Last; clearing only names is enough for Heard.
    void Note(const char* name) {
        names.push_back(name);
        events.push_back(GestureRecognizer::CurrentEvent());
    }
    bool Heard(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    // Searches from the newest entry back, so of two OnFingerMove messages it gives the second
    // one's event. The index is unsigned: `i-- > 0` compares before it decrements, which ends the
    // loop after index 0 and skips it when nothing was heard. The pointer refers into events and
    // is valid only until the next message or clear.
    const GestureEvent* Last(const std::string& name) const {
        for (std::size_t i = names.size(); i-- > 0;)
            if (names[i] == name) return &events[i];
        return nullptr;
    }

    std::vector<std::string> names;
    std::vector<GestureEvent> events;
};

// Declares one gesture method only.
class TapOnlyProbe : public Behaviour {
public:
    static void Describe(Reflect<TapOnlyProbe>& r) { r.Method("OnTap", &TapOnlyProbe::Tap); }
    void Tap() { ++taps; }
    int taps = 0;
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, so the same types are registered under the same names again
        // and again during a run.
        TypeRegistry::RegisterComponent<GestureProbe>("GestureProbe");
        TypeRegistry::RegisterComponent<TapOnlyProbe>("GestureTapOnlyProbe");
        recognizer = GameObject::Create("Gestures")->AddComponent<GestureRecognizer>();
        probe = GameObject::Create("Listener")->AddComponent<GestureProbe>();
        t.Frame();
    }

    // Finger 0 through the mouse: down at `from`, `steps` moves of one frame
    // each to `to`, up there.
    void Stroke(glm::vec2 from, glm::vec2 to, int steps) {
        // A stroke takes steps + 2 frames. From (100,100) to (160,100) in 3 steps the moves are at
        // x = 120, 140 and 160, and the release at 160 adds no movement. With 0 steps the loop is
        // skipped, so nothing is divided by zero and the finger goes down and up on consecutive
        // frames. The casts matter: i / steps in integers would be 0 until the last step.
        Input::QueueMouseButton(0, true, from);
        t.Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::QueueMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            t.Frame();
        }
        Input::QueueMouseButton(0, false, to);
        t.Frame();
    }

    test::TestEngine t;
    // Plain pointers, not owned here. Once a test destroys the component or its object, the
    // pointer must not be used again.
    GestureRecognizer* recognizer = nullptr;
    GestureProbe* probe = nullptr;
};

TEST_F(GestureTest, FingerDownMoveAndUpArriveByNameWithTheirPositionsEvenWhilePaused) {
    Time::SetTimeScale(0.0f);
    Input::QueueMouseButton(0, true, {100, 200});
    t.Frame();
    // The whole list is compared, so the frame of the press must not report a move as well.
    ASSERT_EQ(probe->names, (std::vector<std::string>{"OnFingerDown"}));
    EXPECT_EQ(probe->events[0].position, glm::vec2(100, 200));
    EXPECT_EQ(probe->events[0].finger, 0);

    Input::QueueMouseMove({105, 200});
    t.Frame();
    Input::QueueMouseButton(0, false, {105, 200});
    t.Frame();
    // The 5 px move is reported as a move but stays within the tap tolerance, so the stroke still
    // ends in a tap, which comes after the up.
    EXPECT_EQ(probe->names, (std::vector<std::string>{"OnFingerDown", "OnFingerMove", "OnFingerUp", "OnTap"}));
    EXPECT_EQ(probe->Last("OnFingerMove")->delta, glm::vec2(5, 0));
    EXPECT_EQ(probe->Last("OnFingerUp")->position, glm::vec2(105, 200));
    // startPosition stays where the finger went down, while position follows it.
    EXPECT_EQ(probe->Last("OnFingerUp")->startPosition, glm::vec2(100, 200));
}

TEST_F(GestureTest, RealTouchesAreFingersByTheirId) {
    // No other finger is down, so this touch is at index 0 in Input's list. Getting 3 back shows
    // that events carry the touch's id and not its index.
    Input::QueueTouch(3, TouchPhase::Began, {10, 10});
    t.Frame();
    Input::QueueTouch(3, TouchPhase::Ended, {10, 10});
    t.Frame();
    ASSERT_TRUE(probe->Heard("OnTap"));
    EXPECT_EQ(probe->Last("OnTap")->finger, 3);
}

TEST_F(GestureTest, TapNeedsASmallMoveAndAShortPressOtherwiseItIsADrag) {
    struct Case {
        const char* name;
        float distance;
        int frames;  // the press lasts frames + 1 frames
        bool tap, drag;
    } cases[] = {
        {"still, quick", 0, 0, true, false},
        {"inside the tolerance", 15, 3, true, false},
        {"beyond the tolerance", 30, 3, false, true},
        {"held too long", 0, 40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->names.clear();
        probe->events.clear();
        // The still cases queue nothing between press and release, whereas Stroke would queue a
        // move for each step. The last case holds for 41 frames, about 0.68 s at 60 frames a
        // second: too long for a tap and, without movement, no drag either.
        if (c.distance == 0) {
            Input::QueueMouseButton(0, true, {300, 300});
            t.Frames(c.frames + 1);
            Input::QueueMouseButton(0, false, {300, 300});
            t.Frame();
        } else {
            Stroke({300, 300}, {300 + c.distance, 300}, c.frames);
        }
        EXPECT_EQ(probe->Heard("OnTap"), c.tap);
        EXPECT_EQ(probe->Heard("OnFingerDragBegin"), c.drag);
        EXPECT_EQ(probe->Heard("OnFingerDragEnd"), c.drag);
        EXPECT_TRUE(probe->Heard("OnFingerUp"));
    }
}

TEST_F(GestureTest, DragBeginsOnceBeyondTheToleranceThenReportsEachFramesMove) {
    Stroke({100, 100}, {160, 100}, 3);  // 20 px a frame: the second move passes 20 px
    // OnFingerMove comes for each of these moves too, so only the drag messages are kept for the
    // comparison.
    const std::vector<std::string> drag = [&] {
        std::vector<std::string> out;
        for (auto& n : probe->names)
            if (n.starts_with("OnFingerDrag")) out.push_back(n);
        return out;
    }();
    // The finger is 20, 40 and 60 px from its start on the three moves. 20 is not yet beyond the
    // tolerance, so the drag begins at 40 with all the distance so far as its delta. That frame
    // sends no OnFingerDragMove, which leaves just one, for the third move.
    EXPECT_EQ(drag, (std::vector<std::string>{"OnFingerDragBegin", "OnFingerDragMove", "OnFingerDragEnd"}));
    EXPECT_EQ(probe->Last("OnFingerDragBegin")->delta, glm::vec2(40, 0));  // from the start
    EXPECT_EQ(probe->Last("OnFingerDragMove")->delta, glm::vec2(20, 0));   // from the last frame
    EXPECT_EQ(probe->Last("OnFingerDragEnd")->position, glm::vec2(160, 100));
}

TEST_F(GestureTest, SwipeTakesTheMainDirectionOfAFastStroke) {
    struct Case {
        glm::vec2 to;
        SwipeDirection direction;
    } cases[] = {
        {{400, 0}, SwipeDirection::Right},
        {{-400, 30}, SwipeDirection::Left},
        {{20, 300}, SwipeDirection::Up},  // up the screen: y grows upwards
        {{-10, -300}, SwipeDirection::Down},
    };
    // From here the four strokes end at (1040,360), (240,390), (660,660) and (630,60), all within
    // 1280 by 720. Three of them also drift a little sideways, so the axis with the larger
    // movement has to decide the direction.
    const glm::vec2 centre(640, 360);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        probe->names.clear();
        probe->events.clear();
        Stroke(centre, centre + c.to, 4);
        const GestureEvent* swipe = probe->Last("OnSwipe");
        // Stops the test here when no swipe came, because the next lines read through the pointer.
        ASSERT_NE(swipe, nullptr);
        EXPECT_EQ(swipe->direction, c.direction);
        EXPECT_GT(swipe->velocity, recognizer->swipeMinVelocity);
    }
    // The same distance, slowly (2 s): a drag, not a swipe.
    probe->names.clear();
    // 120 steps of 2.5 px each. The upward stroke above is a swipe over about the same length, so
    // only the speed can rule this one out.
    Stroke(centre, centre + glm::vec2(300, 0), 120);
    EXPECT_TRUE(probe->Heard("OnFingerDragEnd"));
    EXPECT_FALSE(probe->Heard("OnSwipe"));
}

TEST_F(GestureTest, SwitchedOffTheRecogniserSendsNothingAndSwitchedOnAgainResumes) {
    // The game's input switch finds the recogniser by its kind.
    GestureRecognizer* found = FindObjectOfType<GestureRecognizer>();
    ASSERT_EQ(found, recognizer);
    found->SetEnabled(false);
    // This would be a drag if the recogniser were on, so the empty list is not for want of
    // movement.
    Stroke({100, 100}, {400, 100}, 2);
    EXPECT_TRUE(probe->names.empty());
    // The fingers are still followed while it is off.
    EXPECT_EQ(GestureRecognizer::GetFinger(0).position, glm::vec2(400, 100));

    found->SetEnabled(true);
    // The finger jumps from (400,100) to this press, yet the exact list below allows no move
    // message, nor anything left over from the stroke made while switched off.
    Stroke({100, 100}, {100, 100}, 0);
    EXPECT_EQ(probe->names, (std::vector<std::string>{"OnFingerDown", "OnFingerUp", "OnTap"}));
}

TEST_F(GestureTest, SceneDataNamesTheRecogniserAndItsSettings) {
    // SetUp registers only the two probes, so the recogniser's own record has to exist without
    // help from this test. Scene data refers to the settings by these strings, so renaming one
    // there shows up here as a null field.
    const TypeInfo* info = TypeRegistry::Find("GestureRecognizer");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"moveTolerance", "tapMaxDuration", "swipeMinDistance", "swipeMinVelocity"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}

TEST_F(GestureTest, OnlyEnabledBehavioursOfActiveObjectsListen) {
    auto* hidden = GameObject::Create("Hidden")->AddComponent<GestureProbe>();
    hidden->gameObject()->SetActive(false);
    auto* off = GameObject::Create("Off")->AddComponent<GestureProbe>();
    off->SetEnabled(false);
    Stroke({10, 10}, {10, 10}, 0);
    // The fixture's own listener shows that the tap was really sent; without this check the two
    // empty lists would prove nothing.
    EXPECT_TRUE(probe->Heard("OnTap"));
    EXPECT_TRUE(hidden->names.empty());
    EXPECT_TRUE(off->names.empty());
}

TEST_F(GestureTest, NoRecogniserInTheSceneNoEvents) {
    Destroy(recognizer->gameObject());
    // This frame runs before any input is queued, so the stroke meets a scene without a
    // recogniser. The recognizer member must not be used from here on.
    t.Frame();
    Stroke({10, 10}, {10, 10}, 0);
    EXPECT_TRUE(probe->names.empty());
}

TEST_F(GestureTest, FirstFingerPositionFollowsTheFingerAndTheMouse) {
    Input::QueueTouch(0, TouchPhase::Began, {50, 60});
    t.Frame();
    // GetFinger's result is held by value here, so f does not change as frames pass and is fetched
    // again after the lift.
    Finger f = GestureRecognizer::GetFinger(0);
    EXPECT_TRUE(f.isDown);
    EXPECT_EQ(f.position, glm::vec2(50, 60));
    Input::QueueTouch(0, TouchPhase::Moved, {70, 90});
    t.Frame();
    EXPECT_EQ(GestureRecognizer::GetFinger(0).position, glm::vec2(70, 90));
    Input::QueueTouch(0, TouchPhase::Ended, {75, 95});
    t.Frame();
    f = GestureRecognizer::GetFinger(0);
    EXPECT_FALSE(f.isDown);
    EXPECT_EQ(f.position, glm::vec2(75, 95));  // kept after the lift

    // No button is pressed: while finger 0 is up, its position follows the hovering mouse.
    Input::QueueMouseMove({300, 200});
    t.Frame();
    EXPECT_EQ(GestureRecognizer::GetFinger(0).position, glm::vec2(300, 200));

    LogCapture log;
    // kMaxFingers is one past the last valid index. Asking for it logs a message and gives a
    // finger that is not down.
    EXPECT_FALSE(GestureRecognizer::GetFinger(GestureSystem::kMaxFingers).isDown);
    EXPECT_TRUE(log.Contains("no such finger"));
}

TEST_F(GestureTest, AFingerThatVanishesFromInputIsLiftedAsCancelledWithoutATap) {
    Input::QueueMouseButton(0, true, {100, 100});
    t.Frame();
    // No release is queued, so the recogniser has to notice for itself that the finger is gone.
    // The press was short and still, yet it must not count as a tap.
    Input::Reset();  // the held button is forgotten
    t.Frame();
    EXPECT_EQ(probe->names, (std::vector<std::string>{"OnFingerDown", "OnFingerUp"}));
    EXPECT_FALSE(GestureRecognizer::GetFinger(0).isDown);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

TEST_F(GestureTest, TheRecogniserThatCountsIsTheFirstTheSceneSearchFindsWhicheverComeOrGo) {
    GestureRecognizer* second = GameObject::Create("More gestures")->AddComponent<GestureRecognizer>();
    t.Frame();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool heard;
    };
    // The rows build on each other, so their order matters. A recogniser that is switched off on
    // an active object still counts and silences the second one. An inactive object or a destroyed
    // component is passed over, and the second takes its place. After the fourth row recognizer is
    // gone, so later rows touch only second.
    const Case cases[] = {
        {"the first is switched off", [&] { recognizer->SetEnabled(false); }, false},
        {"the first's object is inactive: the second counts", [&] { recognizer->gameObject()->SetActive(false); }, true},
        {"the first's object is back, still off", [&] { recognizer->gameObject()->SetActive(true); }, false},
        {"the first is destroyed: the second counts", [&] { Destroy(recognizer); }, true},
        {"the second is switched off", [&] { second->SetEnabled(false); }, false},
        {"the second is on again", [&] { second->SetEnabled(true); }, true},
        {"the second's object is destroyed: none is left", [&] { Destroy(second->gameObject()); }, false},
    };
    for (const Case& k : cases) {
        k.change();
        // Lets the change take effect before the stroke. The names are cleared after this frame so
        // that only the stroke's messages are judged.
        t.Frame();
        probe->names.clear();
        Stroke({10, 10}, {10, 10}, 0);
        EXPECT_EQ(probe->Heard("OnTap"), k.heard) << k.what;
    }
    // A recogniser made afterwards counts at once.
    GameObject::Create("New gestures")->AddComponent<GestureRecognizer>();
    t.Frame();
    probe->names.clear();
    Stroke({10, 10}, {10, 10}, 0);
    EXPECT_TRUE(probe->Heard("OnTap"));
}

TEST_F(GestureTest, ListenersComeAndGoBetweenStrokesAndHearOnlyWhatTheirTypeDeclares) {
    Stroke({10, 10}, {10, 10}, 0);
    // Added after the first strokes: heard from the next one on.
    auto* tapOnly = GameObject::Create("Taps")->AddComponent<TapOnlyProbe>();
    // This sits on the same object as the fixture's probe: two components of one type must each
    // get the message.
    auto* late = probe->gameObject()->AddComponent<GestureProbe>();
    Stroke({10, 10}, {10, 10}, 0);
    Stroke({10, 10}, {300, 10}, 3);  // a drag, no tap
    // Just one of the three strokes counts: the first came before this listener was attached and
    // the third is a drag.
    EXPECT_EQ(tapOnly->taps, 1);
    // The second stroke gives the first three names. The third moves 290 px in 3 steps, about 97
    // px a frame, so its first move already begins the drag. Within a frame the plain finger
    // message comes before the drag message, and the swipe comes last.
    EXPECT_EQ(late->names, (std::vector<std::string>{"OnFingerDown", "OnFingerUp", "OnTap", "OnFingerDown",
                                                      "OnFingerMove", "OnFingerDragBegin", "OnFingerMove",
                                                      "OnFingerDragMove", "OnFingerMove", "OnFingerDragMove",
                                                      "OnFingerUp", "OnFingerDragEnd", "OnSwipe"}));
    // Destroys the component only. Its object stays, and the fixture's probe on it must go on
    // hearing messages.
    Destroy(late);
    t.Frame();
    probe->names.clear();
    Stroke({10, 10}, {10, 10}, 0);
    EXPECT_EQ(tapOnly->taps, 2);
    EXPECT_EQ(probe->names, (std::vector<std::string>{"OnFingerDown", "OnFingerUp", "OnTap"}));
}

}  // namespace
}  // namespace dm
