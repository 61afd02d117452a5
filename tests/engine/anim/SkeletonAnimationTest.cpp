// Tracks, queues, time scales and notices of skeletal animations, frame by
// frame on the engine's fixed clock.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

// The frame numbers in the tests follow from these times. At 60 frames a second idle and attack
// last 60 frames and hop 30; blink comes at frame 30 and attack_1 at frame 24. Flash has no length
// and its event lies at 0, which tests a clip that starts, fires and completes in one frame.
// Attack to idle is the one pair with a mix of its own; other pairs take the default 0.2.
constexpr const char* kDino = R"({
  "name": "dino",
  "defaultMix": 0.2,
  "skins": ["default", "red"],
  "clips": [
    {"name": "idle", "duration": 1.0, "events": [{"name": "blink", "time": 0.5}]},
    {"name": "attack", "duration": 1.0, "events": [{"name": "attack_1", "time": 0.4}]},
    {"name": "hop", "duration": 0.5},
    {"name": "flash", "duration": 0, "events": [{"name": "pop", "time": 0}]}
  ],
  "mixes": [{"from": "attack", "to": "idle", "duration": 0.1}]
})";

// A test engine with the skeleton data above and a journal of every notice:
// "<frame>:<kind>:<clip>[:<event>]". Skeletons made before the first frame
// start in frame 1, so after frame k a clip set then has played k frames.
struct Rig {
    explicit Rig(double frameTime = 1.0 / 60.0) : t(Options(frameTime)) {
        data = SkeletonData::FromJson(nlohmann::json::parse(kDino), "dino");
    }
    static test::TestEngineOptions Options(double frameTime) {
        // Runs while the arguments for `t` are being made, so the types are registered before the
        // engine is built.
        RegisterAnimationTypes();
        test::TestEngineOptions o;
        o.frameTime = frameTime;
        return o;
    }
    SkeletonAnimation* Make(const std::string& name = "Dino") {
        auto* s = GameObject::Create(name)->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(data);
        // Listens before the caller can set a clip, so that the first start notice, sent at once
        // in frame 0, reaches the journal.
        Record(s);
        return s;
    }
    void Record(SkeletonAnimation* s) {
        // A skeleton named "Dino" gets no prefix, which keeps the lines of single-skeleton tests
        // short: "60:end:attack", against "24:A:event:attack:attack_1" for one named "A".
        const std::string who = s->name() == "Dino" ? "" : s->name() + ":";
        // The handlers outlive this call, so `who` is captured by value; `this` is captured as a
        // pointer, so the rig must stay where it was made.
        auto note = [this, who](const char* kind, TrackEntry* e, const std::string& extra = "") {
            journal.push_back(std::to_string(Time::frameCount()) + ":" + who + kind + ":" + e->animation() + extra);
        };
        s->onStart.Add([note](TrackEntry* e) { note("start", e); });
        s->onEnd.Add([note](TrackEntry* e) { note("end", e); });
        s->onComplete.Add([note](TrackEntry* e) { note("complete", e); });
        s->onEvent.Add([note](TrackEntry* e, const AnimationEvent& ev) { note("event", e, ":" + ev.name); });
    }
    // The frames in which notices of one kind came, e.g. "event:attack:attack_1".
    std::vector<int> FramesOf(const std::string& what) const {
        std::vector<int> out;
        for (const std::string& line : journal) {
            // Splits at the first colon alone and compares the whole rest. For a line without a
            // colon npos + 1 wraps to 0, so the full line is compared and, as long as it differs
            // from `what`, never reaches stoi.
            const auto colon = line.find(':');
            if (line.substr(colon + 1) == what) out.push_back(std::stoi(line.substr(0, colon)));
        }
        return out;
    }

    test::TestEngine t;
    std::shared_ptr<SkeletonData> data;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;
using Frames = std::vector<int>;

// A queued clip waits for the end of the cycle that is playing when it is queued. Queued after 138
// frames, 2.3 s into a loop of 1 s, hop starts at 3 s, frame 180; queued exactly at frame 60 it
// waits for frame 120. With frames of 0.3 s the fourth reaches 1.2 s, so hop has already played
// the 0.2 s past the end. A single clip that is over gives way in the next frame.
TEST(AnimSkeleton, QueuedClipTakesOverAtTheEndOfTheCurrentOneOrItsCycle) {
    struct Case {
        const char* what;
        double frameTime;
        const char* first;
        bool loop;
        int queueAfter;   // frames played before the queue call
        int takeOver;     // frame in which hop starts
        float hopTime;    // hop's time at the end of that frame
    } cases[] = {
        {"looped, first cycle", 1.0 / 60.0, "idle", true, 18, 60, 0.0f},
        {"looped, third cycle", 1.0 / 60.0, "idle", true, 138, 180, 0.0f},
        {"looped, queued right at a cycle's end", 1.0 / 60.0, "idle", true, 60, 120, 0.0f},
        {"looped, the frame overshoots the end", 0.3, "idle", true, 1, 4, 0.2f},
        {"once", 1.0 / 60.0, "attack", false, 18, 60, 0.0f},
        {"once, already over", 1.0 / 60.0, "attack", false, 90, 91, 1.0f / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r(c.frameTime);
        auto* s = r.Make();
        auto first = s->SetAnimation(0, c.first, c.loop);
        r.t.Frames(c.queueAfter);
        auto hop = s->AddAnimation(0, "hop", false, 0.0f);
        ASSERT_TRUE(hop);
        EXPECT_FALSE(hop->started());
        // Stops one frame short of the change, so a takeover that came too early fails the check
        // below.
        r.t.Frames(c.takeOver - 1 - c.queueAfter);
        EXPECT_EQ(s->GetCurrent(0), first);
        // Leaves just the notices of the takeover frame, whose order is compared as well:
        // complete, end, start.
        r.journal.clear();
        r.t.Frame();
        EXPECT_EQ(s->GetCurrent(0), hop);
        EXPECT_TRUE(hop->started());
        EXPECT_NEAR(hop->trackTime(), c.hopTime, 1e-5f);
        const std::string f = std::to_string(c.takeOver);
        const std::string clip = c.first;
        if (c.takeOver == 91)  // it completed long ago
            EXPECT_EQ(r.journal, (Lines{f + ":end:" + clip, f + ":start:hop"}));
        else
            EXPECT_EQ(r.journal, (Lines{f + ":complete:" + clip, f + ":end:" + clip, f + ":start:hop"}));
    }
}

// With a delay of 0 each entry starts where the one queued before it ends, not where the current
// clip ends. The starts add up to 1, 2 and 2.5 s, which are frames 60, 120 and 150.
TEST(AnimSkeleton, QueueFollowsTheLastQueuedEntry) {
    Rig r;
    auto* s = r.Make();
    s->SetAnimation(0, "attack", false);                   // 0 .. 1 s
    auto idle = s->AddAnimation(0, "idle", true, 0.0f);     // one cycle, 1 .. 2 s
    auto hop = s->AddAnimation(0, "hop", false, 0.0f);      // 2 .. 2.5 s
    auto flash = s->AddAnimation(0, "flash", false, 0.0f);  // of no length: at 2.5 s
    auto last = s->AddAnimation(0, "attack", false, 0.0f);  // right behind it
    EXPECT_FLOAT_EQ(idle->mixDuration, 0.1f);               // the pair's own mix
    EXPECT_FLOAT_EQ(hop->mixDuration, 0.2f);                // the default
    r.t.Frames(200);
    EXPECT_EQ(r.FramesOf("start:idle"), Frames{60});
    EXPECT_EQ(r.FramesOf("start:hop"), Frames{120});
    EXPECT_EQ(r.FramesOf("start:flash"), Frames{150});
    // Flash starts, fires its event, completes and gives way to the last attack, all within frame
    // 150.
    EXPECT_EQ(r.FramesOf("event:flash:pop"), Frames{150});
    EXPECT_EQ(r.FramesOf("complete:flash"), Frames{150});
    EXPECT_EQ(r.FramesOf("start:attack"), (Frames{0, 150}));
    EXPECT_EQ(s->GetCurrent(0), last);
    // From frame 150 to frame 200 the last clip has played 50 frames.
    EXPECT_NEAR(last->trackTime(), 50.0f / 60.0f, 1e-5f);
}

// The expected frame is the first whose end reaches 0.4 s. With 0.03 s a frame, 13 frames end at
// 0.39 and 14 at 0.42; with 0.25 s the second ends at 0.5; with 0.2 s the second lands right on
// 0.4.
TEST(AnimSkeleton, EventFiresOnceInTheFrameThatReachesItsTime) {
    struct Case {
        double frameTime;
        int frame;
    } cases[] = {{1.0 / 60.0, 24}, {1.0 / 30.0, 12}, {0.03, 14}, {0.25, 2}, {0.2, 2},
                 {0.08, 5}};  // 5 frames of 0.08 as a float fall short of 0.4 by less than the slack
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        Rig r(c.frameTime);
        auto* s = r.Make();
        auto attack = s->SetAnimation(0, "attack", false);
        std::vector<int> own;
        // The entry has handlers of its own beside the skeleton's, and both must hear the event in
        // the same frame.
        attack->onEvent.Add([&](TrackEntry*, const AnimationEvent& ev) {
            EXPECT_EQ(ev.name, "attack_1");
            EXPECT_FLOAT_EQ(ev.time, 0.4f);
            own.push_back(Time::frameCount());
        });
        // Runs well past the end of the 1 s clip, so an event fired a second time would show up in
        // both lists.
        r.t.Seconds(3.0);
        EXPECT_EQ(r.FramesOf("event:attack:attack_1"), Frames{c.frame});
        EXPECT_EQ(own, Frames{c.frame});
    }
}

TEST(AnimSkeleton, LoopedClipRepeatsEventsAndCompleteEveryCycle) {
    {
        Rig r;
        auto* s = r.Make();
        auto idle = s->SetAnimation(0, "idle", true);
        r.t.Frames(180);
        EXPECT_EQ(r.FramesOf("event:idle:blink"), (Frames{30, 90, 150}));
        EXPECT_EQ(r.FramesOf("complete:idle"), (Frames{60, 120, 180}));
        EXPECT_TRUE(idle->isComplete());
        EXPECT_NEAR(idle->trackTime(), 3.0f, 1e-5f);
        // Track time keeps adding up over the cycles while animation time wraps: 3.0 s is the
        // start of the fourth cycle, hence 0.
        EXPECT_NEAR(idle->animationTime(), 0.0f, 1e-5f);
    }
    {
        // Big steps cross several cycles; notices keep their order in time.
        Rig r(0.3);
        auto* s = r.Make();
        // Frame 1 covers 0 to 1.5 s: blink at 0.5, the cycle's end at 1, blink at 1.5. Frame 2
        // goes on to 3 s with ends at 2 and 3 and a blink at 2.5; the blink at 1.5, on the border
        // of the two frames, is not sent twice.
        s->SetTimeScale(5.0f);  // 1.5 s a frame
        s->SetAnimation(0, "idle", true);
        r.t.Frames(2);
        EXPECT_EQ(r.journal, (Lines{"0:start:idle", "1:event:idle:blink", "1:complete:idle", "1:event:idle:blink",
                                    "2:complete:idle", "2:event:idle:blink", "2:complete:idle"}));
    }
    {
        // Once: complete comes once, then the clip holds its end.
        Rig r;
        auto* s = r.Make();
        auto attack = s->SetAnimation(0, "attack", false);
        // One frame before the end of the clip; the next 61 frames carry the track to 2 s.
        r.t.Frames(59);
        EXPECT_FALSE(attack->isComplete());
        r.t.Frames(61);
        EXPECT_EQ(r.FramesOf("complete:attack"), Frames{60});
        EXPECT_TRUE(attack->isComplete());
        EXPECT_EQ(s->GetCurrent(0), attack);
        // Track time runs on after a single clip has ended, while animation time stays at the
        // clip's last moment.
        EXPECT_NEAR(attack->trackTime(), 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(attack->animationTime(), 1.0f);
        EXPECT_FLOAT_EQ(attack->animationEnd(), 1.0f);
    }
}

TEST(AnimSkeleton, EndComesWhenAnEntryIsReplacedOrCleared) {
    Rig r;
    auto* s = r.Make();
    auto idle = s->SetAnimation(0, "idle", true);
    // Writes a line of its own form, so the journal shows whether the entry's handler or the
    // skeleton's came first.
    idle->onEnd.Add([&](TrackEntry* e) { r.journal.push_back("entry end " + e->animation()); });
    auto queued = s->AddAnimation(0, "hop", false, 0.0f);
    r.t.Frames(10);
    r.journal.clear();

    auto attack = s->SetAnimation(0, "attack", false);
    // At once, the entry's own handler first; the queued clip never started and says nothing.
    EXPECT_EQ(r.journal, (Lines{"entry end idle", "10:end:idle", "10:start:attack"}));
    EXPECT_FALSE(queued->started());
    EXPECT_EQ(s->GetCurrent(0), attack);
    EXPECT_FLOAT_EQ(attack->trackTime(), 0.0f);

    // Mixing in from idle over the default 0.2 s.
    EXPECT_FLOAT_EQ(attack->mixDuration, 0.2f);
    EXPECT_FLOAT_EQ(attack->mixAlpha(), 0.0f);
    // 6 frames are 0.1 s, half of the 0.2 s mix, so the alpha stands at 0.5.
    r.t.Frames(6);
    EXPECT_NEAR(attack->mixAlpha(), 0.5f, 1e-4f);
    r.t.Frames(20);
    EXPECT_FLOAT_EQ(attack->mixAlpha(), 1.0f);
    // Hop had been due at frame 60, the end of idle's first cycle. Running to frame 100 shows that
    // replacing the current clip dropped the queue with it.
    r.t.Frames(64);  // 90 frames of attack: hop never comes
    EXPECT_EQ(s->GetCurrent(0), attack);

    // Track 1 stays empty; tracks may be used with gaps. The label names the clip on track 0 while
    // there is one, and hop on track 2 once track 0 is cleared.
    auto above = s->SetAnimation(2, "hop", true);
    EXPECT_FLOAT_EQ(above->mixDuration, 0.0f);  // nothing to mix from on that track
    EXPECT_EQ(s->DebugLabel(), "dino: attack");
    r.journal.clear();
    s->ClearTrack(0);
    EXPECT_EQ(r.journal, (Lines{"100:end:attack"}));
    EXPECT_FALSE(s->GetCurrent(0));
    EXPECT_EQ(s->DebugLabel(), "dino: hop");
    s->ClearTracks();
    EXPECT_EQ(r.journal, (Lines{"100:end:attack", "100:end:hop"}));
    EXPECT_EQ(s->DebugLabel(), "dino: (none)");
    // Clearing a track that is already empty, or one that was never used, sends no notice.
    s->ClearTrack(0);
    s->ClearTrack(9);
    EXPECT_EQ(r.journal.size(), 2u);
    // The entries stay readable for whoever kept them.
    EXPECT_EQ(attack->animation(), "attack");
    EXPECT_NEAR(attack->trackTime(), 1.5f, 1e-5f);
}

// The delay given to AddAnimation counts from the end of the clip before; delay() on the entry
// counts from that clip's start, so the clip's 1 s is added. For -0.25 this gives 0.75 s, frame
// 45: a negative delay cuts the earlier clip short.
TEST(AnimSkeleton, DelaysCountFromTheEndOfTheClipBefore) {
    struct Case {
        float delay;
        int takeOver;
    } cases[] = {{0.5f, 90}, {-0.25f, 45}, {2.0f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Rig r;
        auto* s = r.Make();
        s->SetAnimation(0, "attack", false);
        auto hop = s->AddAnimation(0, "hop", false, c.delay);
        EXPECT_FLOAT_EQ(hop->delay(), 1.0f + c.delay);
        r.t.Frames(200);
        EXPECT_EQ(r.FramesOf("start:hop"), Frames{c.takeOver});
    }
    // On an empty track the clip starts at once and waits its delay.
    Rig r;
    auto* s = r.Make();
    auto hop = s->AddAnimation(0, "hop", false, 0.25f);
    EXPECT_EQ(r.journal, Lines{"0:start:hop"});
    EXPECT_EQ(s->GetCurrent(0), hop);
    // 14 of the 15 frames that make up 0.25 s, so one frame of delay is left and the clip has not
    // moved.
    r.t.Frames(14);
    EXPECT_FLOAT_EQ(hop->trackTime(), 0.0f);
    EXPECT_NEAR(hop->delay(), 1.0f / 60.0f, 1e-6f);
    // This frame uses up the delay exactly and leaves no time over for the clip.
    r.t.Frame();
    EXPECT_NEAR(hop->trackTime(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hop->delay(), 0.0f);
    r.t.Frames(15);
    EXPECT_NEAR(hop->trackTime(), 0.25f, 1e-5f);
    EXPECT_EQ(r.FramesOf("complete:hop"), Frames{});
    // The clip completes at frame 45: 15 frames of delay and 30 of hop. The start notice came in
    // frame 0 all the same.
    r.t.Frames(15);
    EXPECT_EQ(r.FramesOf("complete:hop"), Frames{45});
}

// Clip time is frame time times all three scales. At double speed attack_1 comes at frame 12
// instead of 24; a skeleton at half speed with an entry at double speed is back at 24; a game at
// half speed reaches 0.25 s in 30 frames, short of the event at 0.4.
TEST(AnimSkeleton, TimeScalesMultiplyAndZeroStops) {
    struct Case {
        const char* what;
        float skeleton, entry, game;
        int eventFrame;   // -1: none within 30 frames
        float timeAfter30;
    } cases[] = {
        {"skeleton stopped", 0.0f, 1.0f, 1.0f, -1, 0.0f},
        {"entry stopped", 1.0f, 0.0f, 1.0f, -1, 0.0f},
        {"game time stopped", 1.0f, 1.0f, 0.0f, -1, 0.0f},
        {"negative counts as stopped", -1.0f, 1.0f, 1.0f, -1, 0.0f},
        {"double speed", 2.0f, 1.0f, 1.0f, 12, 1.0f},
        {"half of double", 0.5f, 2.0f, 1.0f, 24, 0.5f},
        {"slow game", 1.0f, 1.0f, 0.5f, -1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        auto* s = r.Make();
        auto attack = s->SetAnimation(0, "attack", false);
        // The scales are changed after the clip was set, so they have to act on an entry that is
        // already playing.
        s->SetTimeScale(c.skeleton);
        attack->timeScale = c.entry;
        // Set in every case, so that no case depends on the game speed the one before it chose.
        Time::SetTimeScale(c.game);
        r.t.Frames(30);
        EXPECT_EQ(r.FramesOf("event:attack:attack_1"), c.eventFrame < 0 ? Frames{} : Frames{c.eventFrame});
        EXPECT_NEAR(attack->trackTime(), c.timeAfter30, 1e-5f);
        // Leaves out the slow game: its event is missing too, but its clip has moved, so the frame
        // expected below would not fit.
        if (c.eventFrame < 0 && c.timeAfter30 == 0.0f) {
            // Back to normal speed, it goes on from where it stood.
            s->SetTimeScale(1.0f);
            attack->timeScale = 1.0f;
            Time::SetTimeScale(1.0f);
            r.t.Frames(30);
            // 30 frames standing still and then the usual 24 up to the event.
            EXPECT_EQ(r.FramesOf("event:attack:attack_1"), Frames{54});
        }
    }
}

// Both handlers set a clip from inside the notice they are answering. They were added after the
// rig's recorder, so the journal holds each notice before the changes it causes.
TEST(AnimSkeleton, HandlersMaySetClipsInTheMiddleOfDelivery) {
    Rig r;
    auto* s = r.Make();
    // A start handler that at once replaces the clip it announces.
    bool once = true;
    s->onStart.Add([&](TrackEntry* e) {
        if (e->animation() == "hop" && once) {
            once = false;
            s->SetAnimation(0, "attack", false);
        }
    });
    // A complete handler that goes back to idle.
    s->onComplete.Add([&](TrackEntry* e) {
        if (e->animation() == "attack") s->SetAnimation(0, "idle", true);
    });
    auto hop = s->SetAnimation(0, "hop", false);
    ASSERT_TRUE(hop);
    // SetAnimation returns the entry it was asked for, even though the start handler has already
    // replaced it and attack is current.
    EXPECT_TRUE(hop->started());
    EXPECT_NE(s->GetCurrent(0), hop);
    EXPECT_EQ(r.journal, (Lines{"0:start:hop", "0:end:hop", "0:start:attack"}));
    EXPECT_EQ(s->GetCurrent(0)->animation(), "attack");
    r.t.Frames(60);
    EXPECT_EQ(r.FramesOf("complete:attack"), Frames{60});
    // End of attack and start of idle fall in the frame of the complete notice, because its
    // handler makes the change at once.
    EXPECT_EQ(r.FramesOf("end:attack"), Frames{60});
    EXPECT_EQ(r.FramesOf("start:idle"), Frames{60});
    ASSERT_TRUE(s->GetCurrent(0));
    EXPECT_EQ(s->GetCurrent(0)->animation(), "idle");
    EXPECT_FLOAT_EQ(s->GetCurrent(0)->trackTime(), 0.0f);  // set after the advance: plays from the next
    EXPECT_FLOAT_EQ(s->GetCurrent(0)->mixDuration, 0.1f);
}

TEST(AnimSkeleton, HandlersMayCreateAndDestroyObjects) {
    Rig r;
    // Three skeletons reach their events in one frame. The first one's
    // handler destroys its own object, makes a new skeleton and destroys
    // the second one outright; the third carries on.
    auto* a = r.Make("A");
    auto* b = r.Make("B");
    auto* c = r.Make("C");
    for (auto* s : {a, b, c}) s->SetAnimation(0, "attack", false);
    Ref<GameObject> made;
    a->onEvent.Add([&](TrackEntry*, const AnimationEvent&) {
        Destroy(a->gameObject());
        a->SetAnimation(0, "hop", false);  // still there until the frame ends
        auto* d = r.Make("D");
        d->SetAnimation(0, "idle", true);
        made = d->gameObject();
        // Destroying a component takes effect right away, so B's event, due in this same frame, is
        // never sent. Destroying A's object waits for the end of the frame, which is why A can
        // still start hop.
        Destroy(b);
    });
    // Taken before the frame because the plain pointers must not be used afterwards; a Ref tests
    // false once its object is gone.
    Ref<GameObject> objA(a->gameObject()), objB(b->gameObject());
    r.t.Frames(24);
    EXPECT_EQ(r.FramesOf("A:event:attack:attack_1"), Frames{24});
    EXPECT_EQ(r.FramesOf("B:event:attack:attack_1"), Frames{});
    EXPECT_EQ(r.FramesOf("C:event:attack:attack_1"), Frames{24});
    EXPECT_EQ(r.FramesOf("A:start:hop"), Frames{24});
    EXPECT_FALSE(objA);
    EXPECT_TRUE(objB);  // only its skeleton went
    EXPECT_FALSE(objB->GetComponent<SkeletonAnimation>());
    ASSERT_TRUE(made);
    // C and the newly made D are left.
    EXPECT_EQ(AnimationSystem::Ensure().skeletonCount(), 2);
    r.t.Frames(30);
    EXPECT_EQ(r.FramesOf("D:event:idle:blink"), Frames{54});  // started in frame 25

    // A handler destroying its own skeleton stops the rest of the delivery.
    auto* e = r.Make("E");
    // One frame is now 100/60 s, about 1.67 s, and would cross blink at 0.5, the end at 1 and
    // blink at 1.5. Just the first is heard, since its handler destroys the skeleton.
    e->SetTimeScale(100.0f);
    e->SetAnimation(0, "idle", true);
    int heard = 0;
    e->onEvent.Add([&](TrackEntry*, const AnimationEvent&) {
        ++heard;
        Destroy(e);
    });
    r.t.Frame();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(r.FramesOf("E:complete:idle"), Frames{});
    // An entry handler doing it leaves the skeleton's own handlers out.
    auto* f = r.Make("F");
    auto hop = f->SetAnimation(0, "idle", true);
    hop->onEnd.Add([&](TrackEntry*) { Destroy(f); });
    r.journal.clear();
    // Replacing the clip ends the old entry, whose handler destroys the skeleton in the middle of
    // this call. The call still returns the new entry, but the skeleton's own end and start
    // handlers stay silent.
    auto next = f->SetAnimation(0, "hop", false);
    EXPECT_TRUE(next);
    EXPECT_EQ(r.journal, Lines{});
    r.t.Frames(2);
    EXPECT_EQ(AnimationSystem::Ensure().skeletonCount(), 2);
}

// A refused call returns null, logs one error naming the object, and leaves the current clip, the
// queue and the journal as they were.
TEST(AnimSkeleton, UnknownNamesAreLoggedAndChangeNothing) {
    Rig r;
    auto* s = r.Make();
    auto idle = s->SetAnimation(0, "idle", true);
    r.journal.clear();
    LogCapture log;
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing; the
        // skeleton is passed in.
        std::shared_ptr<TrackEntry> (*call)(SkeletonAnimation&);
        const char* message;
    } cases[] = {
        {"set", [](SkeletonAnimation& x) { return x.SetAnimation(0, "jump", true); }, "skeleton 'dino' has no clip 'jump'"},
        {"add", [](SkeletonAnimation& x) { return x.AddAnimation(0, "jump", false, 0.0f); },
         "skeleton 'dino' has no clip 'jump'"},
        {"case matters", [](SkeletonAnimation& x) { return x.SetAnimation(0, "Idle", true); }, "no clip 'Idle'"},
        {"negative track", [](SkeletonAnimation& x) { return x.SetAnimation(-1, "idle", true); }, "track -1 is out of range"},
        {"too high a track", [](SkeletonAnimation& x) { return x.AddAnimation(16, "idle", true, 0.0f); },
         "track 16 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.call(*s));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'Dino'"));  // the object
        EXPECT_EQ(s->GetCurrent(0), idle);
    }
    EXPECT_EQ(r.journal, Lines{});
    // One full cycle of idle: a clip queued by mistake would take over by its end.
    r.t.Frames(60);
    EXPECT_EQ(r.FramesOf("start:idle"), Frames{});  // nothing was queued either
    EXPECT_EQ(s->GetCurrent(0), idle);

    log.Clear();
    EXPECT_EQ(s->skin(), "default");
    // SetSkin reports success by its result, and an unknown name keeps the skin that was set.
    EXPECT_FALSE(s->SetSkin("blue"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton 'dino' has no skin 'blue'; the skin stays 'default'"));
    EXPECT_EQ(s->skin(), "default");
    EXPECT_TRUE(s->SetSkin("red"));
    EXPECT_EQ(s->skin(), "red");

    // Given no skeleton data, so this skeleton has no clips to look in; that has its own message,
    // and the label must cope with it as well.
    auto* bare = GameObject::Create("Bare")->AddComponent<SkeletonAnimation>();
    log.Clear();
    EXPECT_FALSE(bare->SetAnimation(0, "idle", true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonAnimation on 'Bare': no skeleton data to play the clip 'idle'"));
    EXPECT_EQ(bare->DebugLabel(), "(no skeleton data): (none)");
}

// Time moves in the first and the last 6 frames. In between the skeleton is first disabled, then
// enabled on an inactive object, and neither state alone lets it advance; afterwards it goes on
// from 0.1 s without catching up.
TEST(AnimSkeleton, OnlyStartedActiveEnabledSkeletonsAdvance) {
    Rig r;
    auto* s = r.Make();
    auto idle = s->SetAnimation(0, "idle", true);
    r.t.Frames(6);
    EXPECT_NEAR(idle->trackTime(), 0.1f, 1e-5f);
    s->SetEnabled(false);
    r.t.Frames(6);
    s->gameObject()->SetActive(false);
    s->SetEnabled(true);
    r.t.Frames(6);
    EXPECT_NEAR(idle->trackTime(), 0.1f, 1e-5f);
    s->gameObject()->SetActive(true);
    r.t.Frames(6);
    EXPECT_NEAR(idle->trackTime(), 0.2f, 1e-5f);

    // One made during a frame plays from the frame it starts in.
    GameObject* host = GameObject::Create("Host");
    struct Spawner : Behaviour {
        std::shared_ptr<SkeletonData> data;
        std::shared_ptr<TrackEntry> entry;
        void Update() override {
            // Makes one skeleton in the first Update and nothing in later ones, so the entry under
            // test is not replaced.
            if (entry) return;
            auto* k = gameObject()->AddComponent<SkeletonAnimation>();
            k->SetSkeletonData(data);
            entry = k->SetAnimation(0, "idle", true);
        }
    };
    auto* spawner = host->AddComponent<Spawner>();
    spawner->data = r.data;
    r.t.Frame();  // the spawner starts; its Update makes the skeleton
    ASSERT_TRUE(spawner->entry);
    // The skeleton was made during this frame and has not started, so its clip stands at 0
    // although it is already set; the next frame counts in full.
    EXPECT_FLOAT_EQ(spawner->entry->trackTime(), 0.0f);
    r.t.Frame();
    EXPECT_NEAR(spawner->entry->trackTime(), 1.0f / 60.0f, 1e-6f);
}

}  // namespace
}  // namespace dm
