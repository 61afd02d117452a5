// The tutorial's director on a small stage built in code: the curtain
// changes and their timings, the switches of block input and the cut tool,
// each step moving the tutorial on once, the gift box that opens once and
// writes the first run's progress only then, and the way on to "selectgame".
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/Skateboard.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialDirector.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

// Hosts a step routine the way a lesson's block does.
class StepHost : public Behaviour {};

using Step = TutorialDirector::Step;

struct Stage {
    test::TestEngine t;
    Ref<GameObject> pile, cut, car, battle, curtain, anchor, gift, giftHint, reward, hostObject;
    Ref<TutorialDirector> director;
    Ref<TutorialBoxGrid> grid;
    Ref<LineCutTool> cutTool;
    Ref<Skateboard> skateboard;
    Ref<SkeletonAnimation> giftSkeleton;
    Ref<ParticleSystem> confetti;
    Ref<StepHost> host;

    Stage() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 1.6f, -10.0f});
        Camera* view = cam->AddComponent<Camera>();
        view->SetOrthographic(true);
        view->SetOrthographicSize(9.6f);
        GameObject* g = GameObject::Create("Grid");
        grid = g->AddComponent<TutorialBoxGrid>();
        cutTool = GameObject::Create("CutTool")->AddComponent<LineCutTool>();
        cutTool->_blockTemplate = Resources::Load<Template>("Prefabs/Teach/TeachBlock");
        cutTool->cutEnabled = false;
        pile = GameObject::Create("PileStage");
        cut = Hidden("CutStage");
        car = Hidden("CarStage");
        battle = Hidden("BattleStage");
        GameObject* board = GameObject::Create("Skateboard");
        board->SetActive(false);
        board->transform()->SetParent(car->transform(), false);
        skateboard = board->AddComponent<Skateboard>();
        curtain = GameObject::Create("Curtain");
        curtain->transform()->SetLocalPosition(TutorialDirector::kCurtainUp);
        anchor = GameObject::Create("BattleAnchor");
        anchor->transform()->SetParent(battle->transform(), false);
        gift = Hidden("GiftBox");
        giftSkeleton = gift->AddComponent<SkeletonAnimation>();
        giftSkeleton->SetSkeletonData(Resources::Load<SkeletonData>("Animations/gift_box"));
        reward = Hidden("Reward");
        giftHint = Hidden("GiftHint");
        GameObject* sparks = GameObject::Create("Confetti");
        sparks->transform()->SetParent(reward->transform(), false);
        confetti = sparks->AddComponent<ParticleSystem>();
        confetti->SetPlayOnAwake(false);
        confetti->SetLoop(false);

        TutorialDirector* d = GameObject::Create("Director")->AddComponent<TutorialDirector>();
        d->cutTool = cutTool.Get();
        d->curtain = curtain.Get();
        d->battleAnchor = anchor.Get();
        d->pileStage = pile.Get();
        d->cutStage = cut.Get();
        d->carStage = car.Get();
        d->skateboard = skateboard.Get();
        d->battleStage = battle.Get();
        d->giftBox = gift.Get();
        d->giftBoxSkeleton = giftSkeleton.Get();
        d->rewardParticles = confetti.Get();
        d->rewardDisplay = reward.Get();
        d->giftHint = giftHint.Get();
        director = d;

        // The block that finishes a lesson lies on the stage that the change hides.
        hostObject = GameObject::Create("Block");
        hostObject->transform()->SetParent(pile->transform(), false);
        host = hostObject->AddComponent<StepHost>();
        t.Frame();
    }
    ~Stage() { SaveData::ForgetSession(); }

    static GameObject* Hidden(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    float curtainY() const { return curtain->transform()->localPosition().y; }
    bool shown(const Ref<GameObject>& go) const { return go && go->activeSelf(); }
    std::string giftClip() const {
        auto entry = giftSkeleton->GetCurrent(0);
        return entry ? entry->animation() : std::string();
    }
    void Press() {
        Input::QueueMouseButton(0, true, {640.0f, 360.0f});
        t.Frame();
        Input::QueueMouseButton(0, false, {640.0f, 360.0f});
        t.Frame();
    }
    // The battle lesson reached and its right answer given (the gift box dropped).
    void ReachGiftBox(StepHost* on) { on->StartRoutine(director->DropGiftBox()); }
    // A block of the lesson on `stage`, to start that lesson's step from.
    StepHost* HostOn(const Ref<GameObject>& stage) {
        GameObject* go = GameObject::Create("Block");
        go->transform()->SetParent(stage->transform(), false);
        return go->AddComponent<StepHost>();
    }
};

TEST(TutorialDirector, CutLessonWaitsASecondThenSwapsBehindTheCurtain) {
    Stage s;
    s.grid->blocks.push_back(nullptr);
    s.grid->cells.push_back(nullptr);
    s.grid->blockInputEnabled = false;  // the block that piled switched it off
    s.host->StartRoutine(s.director->ShowCutLesson());
    EXPECT_TRUE(s.director->changing());
    s.t.Seconds(0.95);
    // The finished lesson stays in view for a second; the grid still knows its pieces.
    EXPECT_TRUE(s.shown(s.pile));
    EXPECT_FLOAT_EQ(s.curtainY(), 20.0f);
    EXPECT_EQ(s.grid->blocks.size(), 1u);
    s.t.Seconds(0.1);
    // The curtain falls and the grid forgets the old stage's pieces.
    EXPECT_LT(s.curtainY(), 20.0f);
    EXPECT_TRUE(s.grid->blocks.empty());
    EXPECT_TRUE(s.grid->cells.empty());
    EXPECT_TRUE(s.shown(s.pile));
    s.t.Seconds(0.5);
    // Down: the stages are swapped (the host's own stage included) and the cut tool is on.
    EXPECT_FALSE(s.shown(s.pile));
    EXPECT_TRUE(s.shown(s.cut));
    EXPECT_TRUE(s.cutTool->cutEnabled);
    EXPECT_FALSE(s.grid->blockInputEnabled);
    EXPECT_FALSE(s.director->changing());
    s.t.Seconds(0.6);
    EXPECT_FLOAT_EQ(s.curtainY(), 20.0f);
}

TEST(TutorialDirector, CarLessonStopsTheCutAtOnceAndBringsTheSkateboardAfterTheCurtain) {
    Stage s;
    s.pile->SetActive(false);
    s.cut->SetActive(true);
    s.cutTool->cutEnabled = true;
    s.grid->blockInputEnabled = false;
    s.HostOn(s.cut)->StartRoutine(s.director->ShowCarLesson());
    EXPECT_FALSE(s.cutTool->cutEnabled);
    s.t.Seconds(1.45);
    EXPECT_TRUE(s.shown(s.cut));
    EXPECT_FALSE(s.grid->blockInputEnabled);
    s.t.Seconds(0.1);  // 1.55 s: the curtain is down, the car stage shown, block input back on
    EXPECT_TRUE(s.shown(s.car));
    EXPECT_FALSE(s.shown(s.cut));
    EXPECT_TRUE(s.grid->blockInputEnabled);
    EXPECT_FALSE(s.skateboard->gameObject()->activeSelf());
    s.t.Seconds(0.4);  // 0.5 s after the curtain began to rise, not yet
    EXPECT_FALSE(s.skateboard->gameObject()->activeSelf());
    s.t.Seconds(0.1);
    EXPECT_TRUE(s.skateboard->gameObject()->activeSelf());
}

TEST(TutorialDirector, BattleLessonWaitsTwoSecondsAndPlacesItsAnchor) {
    Stage s;
    s.pile->SetActive(false);
    s.car->SetActive(true);
    s.HostOn(s.car)->StartRoutine(s.director->ShowBattleLesson());
    s.t.Seconds(2.45);
    EXPECT_TRUE(s.shown(s.car));
    EXPECT_FALSE(s.shown(s.battle));
    s.t.Seconds(0.1);
    EXPECT_FALSE(s.shown(s.car));
    EXPECT_TRUE(s.shown(s.battle));
    const glm::vec3 at = s.anchor->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 9.8f);
    EXPECT_FALSE(s.cutTool->cutEnabled);
}

// A step asked for twice, at once or later, and from whatever host, moves
// the tutorial on once: the second start finds the step begun.
TEST(TutorialDirector, EachStepStartedTwiceRunsOnce) {
    struct Case {
        const char* name;
        Routine (TutorialDirector::*step)();
        Step which;
    };
    const Case cases[] = {{"cut", &TutorialDirector::ShowCutLesson, Step::CutLesson},
                          {"car", &TutorialDirector::ShowCarLesson, Step::CarLesson},
                          {"battle", &TutorialDirector::ShowBattleLesson, Step::BattleLesson}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        TutorialDirector* d = s.director.Get();
        s.host->StartRoutine((d->*c.step)());
        s.host->StartRoutine((d->*c.step)());  // a double tap in the same frame
        EXPECT_TRUE(d->started(c.which));
        s.t.Seconds(1.2);
        s.host->StartRoutine((d->*c.step)());  // while the curtain falls
        s.t.Seconds(4.0);
        const float settled = s.curtainY();
        EXPECT_FLOAT_EQ(settled, 20.0f);
        d->StartRoutine((d->*c.step)());  // long after, from the director itself
        s.t.Seconds(1.5);
        // A second change would have brought the curtain down again by now.
        EXPECT_FLOAT_EQ(s.curtainY(), 20.0f);
        EXPECT_FALSE(d->changing());
    }
}

// A step runs to its end although the stage of the block that started it is
// hidden by the change, and even when that block goes.
TEST(TutorialDirector, StepOutlivesTheObjectThatStartedIt) {
    Stage s;
    s.host->StartRoutine(s.director->ShowCutLesson());
    s.t.Frame();
    Destroy(s.hostObject.Get());
    s.t.Seconds(2.1);
    EXPECT_FALSE(s.hostObject);
    EXPECT_TRUE(s.shown(s.cut));
    EXPECT_TRUE(s.cutTool->cutEnabled);
    EXPECT_FLOAT_EQ(s.curtainY(), 20.0f);
}

TEST(TutorialDirector, GiftBoxDropsAfterThreeSecondsAndArmsAfterItsLanding) {
    Stage s;
    s.ReachGiftBox(s.host.Get());
    s.t.Seconds(2.95);
    EXPECT_FALSE(s.shown(s.gift));
    s.t.Seconds(0.1);
    EXPECT_TRUE(s.shown(s.gift));
    EXPECT_EQ(s.giftClip(), "chuxian");
    EXPECT_FALSE(s.director->giftBoxReady);
    s.t.Seconds(1.1);
    EXPECT_FALSE(s.director->giftBoxReady);
    s.t.Seconds(0.1);
    EXPECT_TRUE(s.director->giftBoxReady);
    EXPECT_EQ(s.giftClip(), "idle");  // queued behind the landing
    // Unopened for three seconds, a hand points at it; the press that opens
    // the box takes the hand away.
    s.t.Seconds(2.9);
    EXPECT_FALSE(s.shown(s.giftHint));
    s.t.Seconds(0.2);
    EXPECT_TRUE(s.shown(s.giftHint));
    s.Press();
    EXPECT_FALSE(s.shown(s.giftHint));
    EXPECT_TRUE(s.director->started(Step::OpenBox));
}

// Presses before the box is armed do nothing and write nothing; a later
// press opens it; however many presses and overlay passes follow, it opens once.
TEST(TutorialDirector, GiftBoxOpensOnceAtTheFirstPressAfterItIsArmed) {
    Stage s;
    s.ReachGiftBox(s.host.Get());
    s.t.Seconds(0.5);
    s.Press();
    s.t.Seconds(3.2);  // landed, not yet armed
    s.Press();
    EXPECT_FALSE(s.director->started(Step::OpenBox));
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    EXPECT_EQ(SaveData::GetMachineLock(15), 0);
    s.t.Seconds(1.0);
    ASSERT_TRUE(s.director->giftBoxReady);

    // A key, a button and a touch in one frame: both overlay passes see them.
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueMouseButton(0, true, {100.0f, 100.0f});
    Input::QueueTouch(1, TouchPhase::Began, {300.0f, 300.0f});
    s.t.Frame();
    EXPECT_TRUE(s.director->started(Step::OpenBox));
    EXPECT_FALSE(s.director->giftBoxReady);
    EXPECT_EQ(s.giftClip(), "dianji");
    EXPECT_EQ(SaveData::EnterGameNum(), 1);
    EXPECT_EQ(SaveData::GetMachineLock(15), 1);
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_15");
    // Open again by hand: nothing starts twice.
    s.director->StartRoutine(s.director->OpenGiftBox());
    Input::QueueKey(KeyCode::Space, false);
    Input::QueueMouseButton(0, false, {100.0f, 100.0f});
    Input::QueueTouch(1, TouchPhase::Ended, {300.0f, 300.0f});
    s.t.Frame();
    s.Press();
    EXPECT_EQ(s.giftClip(), "dianji");

    // The reward pops in 0.65 s after the press.
    EXPECT_FALSE(s.shown(s.reward));
    s.t.Seconds(0.6);
    EXPECT_TRUE(s.shown(s.reward));
    EXPECT_TRUE(s.confetti->isPlaying());
    EXPECT_TRUE(s.director->leaving());
    s.t.Seconds(0.35);
    EXPECT_FLOAT_EQ(s.reward->transform()->localScale().x, 1.0f);
}

// The progress keys are written at the press that opens the box, into the
// store's file at once: a run killed before the press has written nothing.
TEST(TutorialDirector, ProgressReachesTheFileAtThePressAndNotBefore) {
    Stage s;
    s.ReachGiftBox(s.host.Get());
    s.t.Seconds(4.3);
    const std::string file = (s.t.dataDir() / "prefs.sqlite3").string();
    {
        PreferenceStore before;
        ASSERT_TRUE(before.Open(file));
        EXPECT_EQ(before.GetInt("EnterGameNum", 0), 0);
        EXPECT_FALSE(before.HasKey("MachineLock15"));
        EXPECT_FALSE(before.HasKey("FreedomPlayerMachineName"));
    }
    s.Press();
    PreferenceStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt("EnterGameNum", 0), 1);
    EXPECT_EQ(after.GetInt("MachineLock15", 0), 1);
    EXPECT_EQ(after.GetString("FreedomPlayerMachineName"), "machinecar_15");
}

// A car already unveiled stays unveiled: the gift does not send it back to
// "earned" (which would replay its unlock in the garage).
TEST(TutorialDirector, GiftNeverLowersAnUnlockedCar) {
    Stage s;
    SaveData::SetMachineLock(15, 2);
    s.ReachGiftBox(s.host.Get());
    s.t.Seconds(4.3);
    s.Press();
    EXPECT_EQ(SaveData::GetMachineLock(15), 2);
    EXPECT_EQ(SaveData::EnterGameNum(), 1);
}

TEST(TutorialDirector, AsksForSelectGameWhichLoadsThreeSecondsLater) {
    Stage s;
    s.ReachGiftBox(s.host.Get());
    s.t.Seconds(4.3);
    s.Press();
    s.t.Seconds(0.65 + 2.8);
    EXPECT_NE(s.t->scenes().GetActiveScene().name, "selectgame");
    s.t.Seconds(3.0);  // the delay, the white veil and "Loading"
    EXPECT_EQ(s.t->scenes().GetActiveScene().name, "selectgame");
}

}  // namespace
}  // namespace dm
