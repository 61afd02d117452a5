/*
 * Plays scripts of taps, drags, touches and keys, one JSON object a line, and checks what Input
 * reports on each frame. Loading parses the script, Pump queues the events that are due and
 * BeginFrame turns the queue into the frame's state, so Pump has to come first. A frame lasts 1/60
 * s, which puts script time t on frame 60 t. The script and Input both carry state from frame to
 * frame, so tests that play several scripts reset Input and the frame counter before each load.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dm {

// Being static, it belongs to this file alone and does not clash with the same function in
// InputTest.cpp when both are linked into one program.
static void PrintTo(TouchPhase p, std::ostream* os) {
    // The names must stay in the order of the enum, whose value is the index.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << names[static_cast<int>(p)];
}

namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // A failed ASSERT in a helper leaves only the helper, so the test itself would go on. LoadText
    // also returns true when single lines are bad; those are only logged, with this file name in
    // front.
    void Load(std::string_view text) { ASSERT_TRUE(script_.LoadText(text, "test.jsonl")); }

    // One frame of the frame loop at a fixed 60 Hz step: pump, then begin.
    void Frame() {
        // Pump and BeginFrame get the same time and frame number, so an event falls due on the
        // very frame that then shows it.
        double t = frame_ / 60.0;
        script_.Pump(t, frame_);
        Input::BeginFrame(t, frame_);
        ++frame_;
    }
    // Includes the given frame: after RunTo(29) the next Frame() is frame 30. It does nothing if
    // that frame has already run.
    void RunTo(int frame) {
        while (frame_ <= frame) Frame();
    }

    ScriptedInput script_;
    // The number of the next frame to run, not of the last one that ran.
    int frame_ = 0;
};

TEST_F(ScriptedInputTest, TapIsDownOneFrameAndUpTheNextAtTheSamePlace) {
    Load(R"({"t":0.5,"tap":[100,200]})");
    // Frame 29 is at about 0.483 s, the last one before the tap is due.
    RunTo(29);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(script_.Finished());

    Frame();  // frame 30, t = 0.5
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
    EXPECT_FALSE(script_.Finished());  // the release has not reached the game yet

    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(100, 200));
    // A script is finished once its last event has reached the game, here the release on frame 31.
    EXPECT_TRUE(script_.Finished());

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, TwoTapsDueOnTheSameFrameAreBothPlayed) {
    Load("{\"t\":0.5,\"tap\":[10,10]}\n{\"t\":0.505,\"tap\":[20,20]}");
    std::vector<int> downFrames;
    std::vector<glm::vec2> downAt;
    for (int f = 0; f < 40; ++f) {
        Frame();
        if (Input::GetMouseButtonDown(0)) {
            downFrames.push_back(f);
            downAt.push_back(glm::vec2(Input::mousePosition()));
        }
    }
    // The first tap has its down on frame 30 and its up on 31. The second falls due while the
    // finger is still busy with the first, so its down waits until frame 32.
    EXPECT_EQ(downFrames, (std::vector<int>{30, 32}));
    EXPECT_EQ(downAt, (std::vector<glm::vec2>{{10, 10}, {20, 20}}));
    EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, DragMovesEvenlyEveryFrameThenReleasesAtTheEnd) {
    struct Case {
        const char* duration;  // JSON text, empty for the default
        int upFrame;           // frames after the down
    };
    // At 60 frames a second 0.5 s is 30 frames, and the default of 15 frames is 0.25 s. Even a
    // duration of 0 takes one frame, because a finger cannot go down and up on the same one.
    const Case cases[] = {{",\"duration\":0.5", 30}, {"", 15}, {",\"duration\":0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("duration") + c.duration);
        Input::Reset();
        // Restarts the clock so that 0.1 s is frame 6 in each case; RunTo(5) then stops just
        // before the drag.
        frame_ = 0;
        Load(std::string(R"({"t":0.1,"drag":[[100,100],[400,700]])") + c.duration + "}");
        RunTo(5);
        EXPECT_EQ(Input::touchCount(), 0);
        // k = 0 is the frame of the press and k = upFrame that of the release; one frame later the
        // touch must be gone.
        for (int k = 0; k <= c.upFrame + 1; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k) + " of the drag");
            Frame();
            if (k == c.upFrame + 1) {
                EXPECT_EQ(Input::touchCount(), 0);
                break;
            }
            ASSERT_EQ(Input::touchCount(), 1);
            Touch t = Input::GetTouch(0);
            // The share of the way covered so far. For the 30 frame drag k = 15 gives 0.5 and so
            // (250,400). upFrame is at least 1, so there is no division by zero.
            float a = static_cast<float>(k) / static_cast<float>(c.upFrame);
            glm::vec2 expected = glm::mix(glm::vec2(100, 100), glm::vec2(400, 700), a);
            EXPECT_NEAR(t.position.x, expected.x, 1e-3);
            EXPECT_NEAR(t.position.y, expected.y, 1e-3);
            // The same step is expected on each frame after the press, (300,600) / 30 = (10,20)
            // for the long drag. The release frame is no exception: it covers the last step and
            // has phase Ended, not Moved.
            glm::vec2 step = k == 0 ? glm::vec2(0) : glm::vec2(300, 600) / static_cast<float>(c.upFrame);
            EXPECT_NEAR(t.deltaPosition.x, step.x, 1e-3);
            EXPECT_NEAR(t.deltaPosition.y, step.y, 1e-3);
            EXPECT_EQ(glm::vec2(Input::mousePosition()), t.position);
            TouchPhase phase = k == 0 ? TouchPhase::Began : k == c.upFrame ? TouchPhase::Ended : TouchPhase::Moved;
            EXPECT_EQ(t.phase, phase);
            EXPECT_EQ(Input::GetMouseButton(0), k < c.upFrame);
        }
        EXPECT_TRUE(script_.Finished());
    }
}

TEST_F(ScriptedInputTest, OtherFingersAreTouchesOnly) {
    Load(R"({"t":0,"down":[100,100]}
{"t":0,"down":[500,100],"finger":1}
{"t":0.1,"move":[520,110],"finger":1}
{"t":0.2,"up":[520,110],"finger":1}
{"t":0.2,"up":[100,100]})");
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 has to appear as a touch beside finger 1 and also work the left mouse button, whose
    // release is checked at the end.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(100, 100));  // finger 1 leaves the mouse alone

    RunTo(6);  // t = 0.1
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 has had no event since its press, and the move of finger 1 must not be taken for
    // its own.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(520, 110));
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(100, 100));

    RunTo(12);  // t = 0.2
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, KeysAndFrameTimingAndOrderByTime) {
    // Out of time order on purpose: events play sorted by time.
    Load(R"({"t":0.5,"keyup":"a"}
{"t":0.1,"keydown":"A"}
{"frame":3,"key":"Escape"})");
    // Frame 3 is at 0.05 s, so the Escape line plays first although it stands last in the text and
    // is timed by frame and not by seconds.
    RunTo(2);
    EXPECT_FALSE(Input::anyKeyDown());
    Frame();  // frame 3
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    // One "key" event is both press and release, a frame apart, while "keydown" holds the key
    // until a "keyup". Key names ignore case, so "a" releases what "A" pressed.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    RunTo(5);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Frame();  // frame 6, t = 0.1
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    RunTo(29);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(script_.Finished());
    Frame();  // frame 30, t = 0.5
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, BadLinesAreReportedWithTheirLineAndSkipped) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each row breaks one rule: valid JSON, an object, one time as either "t" or "frame", one
    // action, known fields only, values of the right type and range, and "duration" or "finger"
    // only where the action takes it. The misspelt "duraton" is an error because ignoring it would
    // quietly change what plays. "None" is refused too, although KeyCode has a None, since that
    // value stands for no key.
    const Case cases[] = {
        {R"({"t":1,"tap":[1,2])", "not valid JSON"},
        {R"([1,2])", "not a JSON object"},
        {R"({"tap":[1,2]})", "no time"},
        {R"({"t":1})", "no action"},
        {R"({"t":1,"tip":[1,2]})", "unknown action or field 'tip'"},
        {R"({"t":1,"tap":[1,2],"duraton":1})", "unknown action or field 'duraton'"},
        {R"({"t":1,"tap":[1,2],"key":"A"})", "more than one action"},
        {R"({"t":1,"frame":2,"tap":[1,2]})", "both"},
        {R"({"t":"1","tap":[1,2]})", "\"t\" must be"},
        {R"({"t":-1,"tap":[1,2]})", "\"t\" must be"},
        {R"({"frame":1.5,"tap":[1,2]})", "\"frame\" must be"},
        {R"({"frame":-2,"tap":[1,2]})", "\"frame\" must be"},
        {R"({"t":1,"tap":[1]})", "\"tap\" must be [x,y]"},
        {R"({"t":1,"move":["1","2"]})", "\"move\" must be [x,y]"},
        {R"({"t":1,"drag":[1,2]})", "\"drag\" must be"},
        {R"({"t":1,"drag":[[1,2],[3,4]],"duration":"long"})", "\"duration\" must be"},
        {R"({"t":1,"tap":[1,2],"duration":1})", "\"duration\" does not apply to 'tap'"},
        {R"({"t":1,"tap":[1,2],"finger":-1})", "\"finger\" must be"},
        {R"({"t":1,"key":"A","finger":1})", "\"finger\" does not apply to 'key'"},
        {R"({"t":1,"key":5})", "\"key\" must be a key name"},
        {R"({"t":1,"keydown":"Hyper"})", "unknown key 'Hyper'"},
        {R"({"t":1,"keyup":"None"})", "unknown key 'None'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Input::Reset();
        frame_ = 0;
        LogCapture log;
        Load(std::string("{\"frame\":0,\"keydown\":\"A\"}\n") + c.line + "\n{\"frame\":1,\"keydown\":\"B\"}\n");
        // One error for one bad line, however much is wrong with it. The ASSERT also makes sure
        // that Entries()[0] exists for the messages below.
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "test.jsonl:2: ")) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Entries()[0].message;
        RunTo(1);
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
        EXPECT_TRUE(Input::GetKey(KeyCode::B));
        EXPECT_TRUE(script_.Finished());
    }
}

TEST_F(ScriptedInputTest, FileWithCommentsCountsEveryLine) {
    LogCapture log;
    // The macro has to be a string literal, as it is joined to the path at compile time. The file
    // holds a bad line, yet loading it succeeds.
    ASSERT_TRUE(script_.LoadFile(DINOMATH_TEST_FIXTURES "/input/comments_and_errors.jsonl"));
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "comments_and_errors.jsonl:6: unknown action or field 'oops'"));
    RunTo(6);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    RunTo(20);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    RunTo(30);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);  // the bad tap was not played
}

TEST_F(ScriptedInputTest, UnreadableFileOrFolderFails) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // A folder opens as a stream and reads as an empty script.
    const Case cases[] = {{DINOMATH_TEST_FIXTURES "/input/no_such_file.jsonl", "no_such_file.jsonl: cannot be read"},
                          {DINOMATH_TEST_FIXTURES "/input", "input: is a folder, not a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // Here the load as a whole fails, unlike a bad line, which is logged while the load still
        // returns true.
        EXPECT_FALSE(script_.LoadFile(c.path));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
    }
}

// Five taps and then a move of finger 0 all due at once take their turns,
// one change of the finger a frame; a tap of finger 1 and two Escape taps
// due meanwhile are not held up by them.
TEST_F(ScriptedInputTest, EventsOfOneFingerOrKeyWaitTheirTurnInOrderAndHoldUpNoOther) {
    std::string text;
    // The taps are at x = 100, 200, 300, 400 and 500, so a recorded x tells which tap was played.
    for (int i = 1; i <= 5; ++i) text += "{\"t\":0,\"tap\":[" + std::to_string(100 * i) + ",10]}\n";
    text += R"({"t":0,"move":[700,20]}
{"t":0,"tap":[50,50],"finger":1}
{"frame":1,"key":"Escape"}
{"frame":1,"key":"Escape"})";
    Load(text);
    std::vector<std::pair<int, float>> downs;  // frame, x
    std::vector<int> escapes, secondFinger;
    int finishedAt = -1;
    // Runs a few frames past the expected end, so that an extra press after the last tap would be
    // recorded too.
    for (int f = 0; f < 14; ++f) {
        Frame();
        if (Input::GetMouseButtonDown(0)) downs.emplace_back(f, Input::mousePosition().x);
        if (Input::GetKeyDown(KeyCode::Escape)) escapes.push_back(f);
        // The finger is looked up by id, because its index depends on which other touches are
        // listed.
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == 1 && Input::GetTouch(i).phase == TouchPhase::Began) secondFinger.push_back(f);
        // Keeps only the first frame on which the script is finished; -1 means not yet.
        if (finishedAt < 0 && script_.Finished()) finishedAt = f;
    }
    // Each tap needs a frame for its down and one for its up, so the downs come every second frame
    // and the last up is on frame 9.
    EXPECT_EQ(downs, (std::vector<std::pair<int, float>>{{0, 100}, {2, 200}, {4, 300}, {6, 400}, {8, 500}}));
    EXPECT_EQ(secondFinger, std::vector<int>{0});
    // Both are due on frame 1: the first goes down on 1 and up on 2, so the second goes down on 3.
    // The taps queued for finger 0 do not delay them.
    EXPECT_EQ(escapes, (std::vector<int>{1, 3}));
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(700, 20));  // the move came after the last tap
    EXPECT_EQ(finishedAt, 9);  // the last up and the move, on the same frame
}

TEST_F(ScriptedInputTest, OffScreenPositionsPlayWithOneWarning) {
    // Fixes what counts as off screen, and does so before the script is loaded: x = -10 is left of
    // the screen, x = 900 right of it and y = 700 above it.
    Input::SetScreenSize(800, 600);
    LogCapture log;
    Load(R"({"t":0,"tap":[-10,50]}
{"t":0.1,"tap":[900,50]}
{"t":0.2,"drag":[[10,10],[10,700]]})");
    RunTo(6);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The position is passed on as written, not moved to the edge of the screen.
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(900, 50));
    // The drag starts on frame 12 and takes the default 15 frames, so it ends on frame 27, well
    // before frame 40.
    RunTo(40);
    EXPECT_TRUE(script_.Finished());
    // All three lines leave the screen, but only the first is reported.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.jsonl:1:"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ScriptedInputTest, EmptyScriptIsFinishedAtOnce) {
    // Blank lines and lines starting with # hold no events and are no errors, so the script is
    // finished before any frame has run.
    Load("\n# nothing to do\n\n");
    EXPECT_TRUE(script_.Finished());
}

}  // namespace
}  // namespace dm
