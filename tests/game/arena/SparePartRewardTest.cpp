// The arena's spare-part reward, from the tree the scene tool writes (a
// fixture scene holding only a camera, the reward and a results board):
// which car it serves, the part flight's timeline, the gift box and its
// opening, stored counts out of range, a reward whose scene lacks its
// pieces, a busy scene loader, and what the screen shows.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/arena/SparePartReward.h"
#include "game/flow/MgrLevel.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dm {
namespace {

// The arena's object, which runs the flights and the fall.
struct ArenaHost : Behaviour {};

constexpr const char* kFixtureScene = "rewardfixture";

std::string FixtureJson() {
    std::ifstream in(test::FixturePath("arena/reward.scene.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RewardRun {
public:
    explicit RewardRun(test::TestEngineOptions options = {}) : t(options) {}

    test::TestEngine t;
    ArenaHost* host = nullptr;
    std::vector<std::string> requested;  // scenes asked of the loader

    // Loads the fixture and runs its first frame (the reward starts).
    bool Load() {
        t->scenes().AddExternalScene(kFixtureScene, FixtureJson(), "tests/fixtures/arena/reward.scene.json");
        if (!t->scenes().LoadScene(kFixtureScene)) return false;
        t.Frame();
        host = GameObject::Create("Arena")->AddComponent<ArenaHost>();
        if (MgrLevel* level = App::GetMgrLevel())
            level->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
        return reward() != nullptr;
    }
    SparePartReward* reward() const { return FindObjectOfType<SparePartReward>(true); }

    // Frames until `seconds` of game time have passed since `from`.
    void RunTo(double from, double seconds) {
        while (Time::timeAsDouble() + 1e-6 < from + seconds) t.Frame();
    }
    // A tap in the middle of the screen, where the box lands.
    void Tap() { test::Tap(t, {640.0f, 360.0f}); }
    bool Playing(const std::string& sound) const {
        MgrAudio* audio = App::GetMgrAudio();
        return audio && audio->IsPlaying(sound);
    }
};

void Store(std::initializer_list<std::pair<int, int>> locks, std::initializer_list<std::pair<int, int>> parts) {
    for (auto [car, v] : locks) SaveData::SetMachineLock(car, v);
    for (auto [car, v] : parts) SaveData::SetMachinePartNumber(car, v);
}

TEST(SparePartReward, ServesTheLowestLockedCarFromItsStoredCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> locks, parts;
        int car, count, target;
        float fill;
        bool full;
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, {}, 16, 0, 10, 0.0f, false},
        {"16 and 17 earned, 19 of 20", {{16, 1}, {17, 2}}, {{18, 19}}, 18, 19, 20, 0.95f, false},
        {"a negative lock is locked", {{16, -4}}, {{16, 3}}, 16, 3, 10, 0.3f, false},
        {"after 16's box, 17 from its own count", {{16, 1}}, {{16, 10}, {17, 4}}, 17, 4, 10, 0.4f, false},
        {"a full bar left unopened", {{16, 1}, {17, 1}, {18, 1}, {19, 1}}, {{20, 30}}, 20, 30, 30, 1.0f, true},
        {"a count above any target", {}, {{16, INT_MAX}}, 16, INT_MAX, 10, 1.0f, true},
        {"a count below zero reads 0", {}, {{16, -7}}, 16, 0, 10, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardRun run;
        for (auto [car, v] : c.locks) SaveData::SetMachineLock(car, v);
        for (auto [car, v] : c.parts) SaveData::SetMachinePartNumber(car, v);
        ASSERT_TRUE(run.Load());
        SparePartReward* r = run.reward();
        EXPECT_TRUE(r->gameObject()->activeInHierarchy());
        EXPECT_EQ(r->carNumber, c.car);
        EXPECT_EQ(r->partCount, c.count);
        EXPECT_EQ(r->partTarget, c.target);
        EXPECT_EQ(r->isFull, c.full);
        EXPECT_FLOAT_EQ(r->barFill->localScale().x, c.fill);
        const std::size_t i = static_cast<std::size_t>(c.car - 16);
        EXPECT_EQ(r->carIcon->sprite(), r->carSprites[i]);
        EXPECT_EQ(r->partObject.Get(), r->partObjects[i].Get());
        EXPECT_EQ(r->carReveal.Get(), r->carReveals[i].Get());
        ASSERT_FALSE(r->partSprites.empty());
        for (const auto& s : r->partSprites) EXPECT_FLOAT_EQ(s->color().a, 0.0f);
        // A full bar pulses from the start; otherwise the glow waits.
        EXPECT_EQ(r->barGlow->enabled(), c.full);
        if (c.full) {
            EXPECT_EQ(r->barGlow->style, UITweener::Style::PingPong);
        }
        // 3.6 units left of the right edge (12.8 at 16:9 and size 7.2), 6.7 high.
        EXPECT_NEAR(r->barAnchor->position().x, 12.8f - 3.6f, 1e-4f);
        EXPECT_NEAR(r->barAnchor->position().y, 6.7f, 1e-4f);
        // Nothing is written by merely showing the bar.
        EXPECT_EQ(SaveData::GetMachinePartNumber(c.car), c.count);
    }
}

TEST(SparePartReward, HidesOnceCarTwentyIsEarnedAndItsFlightsOnlySound) {
    for (const bool othersEarned : {false, true}) {
        SCOPED_TRACE(othersEarned ? "all five earned" : "car 20 earned, 17 still locked");
        RewardRun run;
        Store({{16, 1}, {17, othersEarned ? 1 : 0}, {18, 1}, {19, 1}, {20, 1}}, {{17, 5}, {20, 7}});
        ASSERT_TRUE(run.Load());
        SparePartReward* r = run.reward();
        EXPECT_FALSE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->carNumber, 0);
        EXPECT_EQ(r->partTarget, 0);
        EXPECT_FALSE(r->partObject);
        EXPECT_TRUE(r->partSprites.empty());
        EXPECT_FALSE(r->carReveal);
        EXPECT_FALSE(r->isFull);

        const double start = Time::timeAsDouble();
        run.host->StartRoutine(r->CollectPart());
        run.RunTo(start, 1.28);
        EXPECT_FALSE(run.Playing("spare_parts_collect"));
        run.RunTo(start, 1.3);
        EXPECT_TRUE(run.Playing("spare_parts_collect"));
        run.RunTo(start, 4.0);
        EXPECT_EQ(SaveData::GetMachinePartNumber(17), 5);
        EXPECT_EQ(SaveData::GetMachinePartNumber(20), 7);
        EXPECT_TRUE(run.requested.empty());
    }
}

TEST(SparePartReward, APartIsCountedAndSavedAtTwoPointEightSecondsAndFillsTheBar) {
    // Also at a frame time that does not divide the flight's marks.
    for (const double dt : {1.0 / 60.0, 1.0 / 23.0}) {
        SCOPED_TRACE(dt);
        test::TestEngineOptions o;
        o.frameTime = dt;
        RewardRun run(o);
        Store({{16, 1}, {17, 1}}, {{18, 19}});
        ASSERT_TRUE(run.Load());
        SparePartReward* r = run.reward();
        GameObject* part = r->partObject.Get();
        ASSERT_EQ(part, r->partObjects[2].Get());

        const double start = Time::timeAsDouble();
        run.host->StartRoutine(r->CollectPart());
        run.RunTo(start, 1.3);
        EXPECT_TRUE(run.Playing("spare_parts_collect"));
        EXPECT_TRUE(part->activeSelf());
        EXPECT_EQ(part->transform()->localPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
        // The part heads for the bar from 2.3 s; nothing counted before 2.8 s.
        while (Time::timeAsDouble() + dt < start + 2.8 - 1e-6) run.t.Frame();
        EXPECT_EQ(r->partCount, 19);
        EXPECT_EQ(SaveData::GetMachinePartNumber(18), 19);
        EXPECT_FALSE(r->isFull);
        run.t.Frame();
        EXPECT_GE(Time::timeAsDouble(), start + 2.8 - 1e-6);
        EXPECT_EQ(r->partCount, 20);
        EXPECT_EQ(SaveData::GetMachinePartNumber(18), 20);
        EXPECT_TRUE(r->isFull);
        EXPECT_FLOAT_EQ(r->barFill->localScale().x, 1.0f);
        EXPECT_TRUE(r->barGlow->enabled());
        EXPECT_EQ(r->barGlow->style, UITweener::Style::PingPong);
        EXPECT_EQ(r->barGlow->method, UITweener::Method::EaseInOut);
        // The part reached the bar's place, at a third of its size.
        EXPECT_NEAR(glm::distance(part->transform()->localPosition(), r->barAnchor->localPosition()), 0.0f, 1e-3f);
        run.RunTo(start, 3.05);
        EXPECT_FALSE(part->activeSelf());
        // The glow goes on pulsing, and the flight loaded nothing.
        run.RunTo(start, 6.0);
        EXPECT_TRUE(r->barGlow->enabled());
        EXPECT_TRUE(run.requested.empty());
    }
}

TEST(SparePartReward, PartsPastAFullBarStillFlyPulseAndStoreTheTarget) {
    RewardRun run;
    Store({}, {{16, 9}});
    ASSERT_TRUE(run.Load());
    SparePartReward* r = run.reward();
    GameObject* icon = r->carIcon->gameObject();
    const glm::vec3 iconScale = icon->transform()->localScale();
    // Three won rounds, a second apart, so their flights overlap.
    const double start = Time::timeAsDouble();
    for (int k = 0; k < 3; ++k) {
        run.RunTo(start, 1.0 * k);
        run.host->StartRoutine(r->CollectPart());
    }
    run.RunTo(start, 2.8);
    EXPECT_EQ(r->partCount, 10);
    EXPECT_TRUE(r->isFull);
    // The icon swells for each part that arrives, even once the bar is full,
    // and the glow's pulse (0.6 s a way) goes on from where it is: at these
    // moments it stands far from its start, where a restart would put it.
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        run.RunTo(start, 1.0 * k + 2.8 + 0.04);
        EXPECT_GT(icon->transform()->localScale().x, iconScale.x * 1.05f);
        EXPECT_EQ(SaveData::GetMachinePartNumber(16), 10);
        EXPECT_GT(r->barGlow->tweenFactor(), 0.2f);
        EXPECT_EQ(r->barGlow->style, UITweener::Style::PingPong);
    }
    run.RunTo(start, 6.0);
    EXPECT_NEAR(icon->transform()->localScale().x, iconScale.x, 1e-4f);
    EXPECT_EQ(r->partCount, 10);
}

TEST(SparePartReward, StoredCountsOutOfRangeAreClampedByThePartWithoutOverflow) {
    struct Case {
        int stored, after;
        bool fullAfter;
    };
    // A count below zero reads 0: the part collected then counts as the first.
    for (const Case c : {Case{-5, 1, false}, Case{0, 1, false}, Case{8, 9, false}, Case{9, 10, true},
                         Case{12, 10, true}, Case{INT_MAX, 10, true}, Case{INT_MIN, 1, false}}) {
        SCOPED_TRACE(c.stored);
        RewardRun run;
        Store({}, {{16, c.stored}});
        ASSERT_TRUE(run.Load());
        SparePartReward* r = run.reward();
        r->AddPart();
        EXPECT_EQ(r->partCount, c.after);
        EXPECT_EQ(SaveData::GetMachinePartNumber(16), c.after);
        EXPECT_EQ(r->isFull, c.fullAfter);
        EXPECT_FLOAT_EQ(r->barFill->localScale().x, static_cast<float>(c.after) / 10.0f);
    }
}

TEST(SparePartReward, TheFallenBoxOpensOnceOnTheFirstTapAfterItLandsAndEarnsTheCar) {
    RewardRun run;
    Store({{16, 1}, {17, 1}}, {{18, 20}});
    ASSERT_TRUE(run.Load());
    SparePartReward* r = run.reward();
    ASSERT_TRUE(r->isFull);
    LogCapture log;
    GameObject* box = r->giftBox.Get();
    EXPECT_FALSE(box->activeSelf());

    const double start = Time::timeAsDouble();
    run.host->StartRoutine(r->DropGiftBox());
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(r->giftBoxAnimation->GetCurrent(0)->animation(), "chuxian");
    EXPECT_TRUE(run.Playing("box_fall_down"));
    EXPECT_TRUE(run.Playing("box_light_loop"));
    // Taps while it falls do nothing.
    run.Tap();
    run.RunTo(start, 0.6);
    run.Tap();
    run.RunTo(start, 1.15);
    EXPECT_FALSE(r->canOpenBox);
    run.RunTo(start, 1.2);
    EXPECT_TRUE(r->canOpenBox);
    EXPECT_EQ(SaveData::GetMachineLock(18), 0);
    // Untouched, it idles with its light looping, for as long as it takes.
    run.RunTo(start, 30.0);
    EXPECT_EQ(r->giftBoxAnimation->GetCurrent(0)->animation(), "idle");
    EXPECT_TRUE(run.Playing("box_light_loop"));
    EXPECT_TRUE(r->canOpenBox);
    EXPECT_TRUE(run.requested.empty());

    // One tap, a key and a second finger in the same frame: one opening.
    Input::QueueMouseButton(0, true, {640.0f, 360.0f});
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueTouch(1, TouchPhase::Began, {200.0f, 200.0f});
    run.t.Frame();
    const double tapped = Time::timeAsDouble();
    EXPECT_FALSE(r->canOpenBox);
    EXPECT_EQ(SaveData::GetMachineLock(18), 1);
    EXPECT_EQ(SaveData::GetMachinePartNumber(18), 20);  // earning keeps the count
    EXPECT_EQ(r->giftBoxAnimation->GetCurrent(0)->animation(), "dianji");
    EXPECT_TRUE(run.Playing("box_open"));
    Input::QueueMouseButton(0, false, {640.0f, 360.0f});
    Input::QueueKey(KeyCode::Space, false);
    Input::QueueTouch(1, TouchPhase::Ended, {200.0f, 200.0f});
    run.t.Frame();

    GameObject* reveal = r->carReveal.Get();
    run.RunTo(tapped, 0.6);
    EXPECT_FALSE(reveal->activeSelf());
    run.RunTo(tapped, 0.65);
    EXPECT_TRUE(reveal->activeSelf());
    EXPECT_TRUE(r->openEffect->isPlaying());
    EXPECT_EQ(run.requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(App::GetMgrLevel()->targetMode(), LoadMode::LoadingCacheStreamFadeAsync);
    run.Tap();  // later taps do nothing more
    run.RunTo(tapped, 0.65 + 0.3);
    EXPECT_NEAR(reveal->transform()->localScale().x, 1.0f, 1e-4f);
    // The picker comes 3 s later: the arena is still there just before.
    run.RunTo(tapped, 0.65 + 2.95);
    EXPECT_EQ(run.t->scenes().GetActiveScene().name, kFixtureScene);
    run.RunTo(tapped, 0.65 + 3.5);
    EXPECT_NE(run.t->scenes().GetActiveScene().name, kFixtureScene);
    EXPECT_EQ(run.requested.size(), 1u);
    EXPECT_FALSE(log.Contains("busy"));
}

TEST(SparePartReward, ABusyLoaderIsAskedAgainAndAStuckOneIsGivenUpWithAnError) {
    // Another load is under way when the box asks for the picker: it asks
    // again each frame, quietly, until that load takes the scene away.
    {
        RewardRun run;
        Store({}, {{16, 10}});
        ASSERT_TRUE(run.Load());
        SparePartReward* r = run.reward();
        LogCapture log;
        const double opened = Time::timeAsDouble();
        r->StartRoutine(r->OpenGiftBox());
        ASSERT_TRUE(App::GetMgrLevel()->LoadScene(kFixtureScene, 2.0f, LoadMode::Default));
        run.RunTo(opened, 0.7);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "busy"));
        run.RunTo(opened, 2.5);
        EXPECT_EQ(run.requested, std::vector<std::string>{kFixtureScene});
        EXPECT_EQ(SaveData::GetMachineLock(16), 1);
        EXPECT_EQ(run.reward()->carNumber, 17);  // the next visit serves the next car
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    // A loader that never comes free: the asking ends with an error.
    {
        RewardRun run;
        Store({}, {{16, 10}});
        ASSERT_TRUE(run.Load());
        MgrLevel* level = App::GetMgrLevel();
        ASSERT_TRUE(level->LoadScene(kFixtureScene, 1000.0f, LoadMode::Default));
        level->StopAllRoutines();
        ASSERT_TRUE(level->isLoading());
        SparePartReward* r = run.reward();
        LogCapture log;
        const double opened = Time::timeAsDouble();
        r->StartRoutine(r->OpenGiftBox());
        run.RunTo(opened, 20.0);
        EXPECT_EQ(log.ErrorCount(), 0);
        run.RunTo(opened, 0.65 + 30.1);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "selectmachine was not loaded"));
        run.RunTo(opened, 40.0);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(run.requested, std::vector<std::string>{kFixtureScene});
    }
}

TEST(SparePartReward, AScenelessRewardStillCountsAndLeavesAndALostRewardDoesNotStrandTheChild) {
    // A reward whose scene gave it none of its pieces.
    {
    test::TestEngine t;
    LogCapture log;
    auto* r = GameObject::Create("Reward")->AddComponent<SparePartReward>();
    auto* host = GameObject::Create("Arena")->AddComponent<ArenaHost>();
    t.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no spare part object for machinecar_16"));
    EXPECT_EQ(r->carNumber, 16);
    const double start = Time::timeAsDouble();
    host->StartRoutine(r->CollectPart());
    while (Time::timeAsDouble() + 1e-6 < start + 2.8) t.Frame();
    EXPECT_EQ(SaveData::GetMachinePartNumber(16), 1);
    std::vector<std::string> requested;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
    host->StartRoutine(r->DropGiftBox());
    t.Seconds(1.3);
    ASSERT_TRUE(r->canOpenBox);
    Input::QueueKey(KeyCode::Return, true);
    t.Frame();
    Input::QueueKey(KeyCode::Return, false);
    t.Seconds(1.0);
    EXPECT_EQ(SaveData::GetMachineLock(16), 1);
    EXPECT_EQ(requested, std::vector<std::string>{"selectmachine"});
    EXPECT_EQ(log.ErrorCount(), 0);
    }

    // A hidden reward asked for its box (nothing could take a tap): it
    // leaves for the picker at once instead.
    RewardRun run;
    Store({{20, 1}}, {});
    ASSERT_TRUE(run.Load());
    run.host->StartRoutine(run.reward()->DropGiftBox());
    EXPECT_EQ(run.requested, std::vector<std::string>{"selectmachine"});
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// What the screen shows, drawn by the software renderer at 640 x 360
// (25 pixels a unit): the bar at the top right with its fill, the gift box
// over the results with the screen dimmed behind it, and the earned car.
TEST(SparePartRewardPicture, TheBarShowsTopRightAndTheBoxAndCarShowOverTheResults) {
    std::string error;
    auto backend = SoftwareBackend::Create(640, 360, error);
    ASSERT_NE(backend, nullptr) << error;
    SoftwareBackend* sw = backend.get();
    test::TestEngineOptions o;
    o.width = 640;
    o.height = 360;
    RewardRun run(o);
    run.t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    Store({{16, 1}, {17, 1}}, {{18, 19}});
    ASSERT_TRUE(run.Load());
    SparePartReward* r = run.reward();
    run.t.Frames(2);
    // A point 10 units before the main camera at rest (or before the gift
    // stage's camera), in screen pixels from the bottom-left.
    const auto at = [&](float x, float y) {
        return sw->PixelAt(320 + static_cast<int>(x * 25), 180 + static_cast<int>(y * 25));
    };
    const auto green = [](Rgba8 c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    const auto red = [](Rgba8 c) { return c.r > 170 && c.g < 110 && c.b < 110; };
    // 19 of 20: the fill reaches past the bar's middle, the badge shows.
    EXPECT_TRUE(green(at(11.0f, 6.25f)));
    EXPECT_TRUE(green(at(9.4f, 6.25f)));

    const Rgba8 panelBefore = at(-4.0f, 2.5f);
    run.host->StartRoutine(r->DropGiftBox());
    run.t.Seconds(1.3);
    EXPECT_TRUE(red(at(-0.6f, -2.0f)));
    const Rgba8 panelAfter = at(-4.0f, 2.5f);
    EXPECT_LT(panelAfter.r + panelAfter.g + panelAfter.b, (panelBefore.r + panelBefore.g + panelBefore.b) * 2 / 3);
    // The bar is dimmed too, yet still there.
    EXPECT_FALSE(green(at(11.0f, 6.25f)));

    run.Tap();
    run.t.Seconds(1.2);
    // The earned car (18: a purple truck) stands above the open box.
    const Rgba8 car = at(0.0f, 1.9f);
    EXPECT_GT(car.b, car.g + 40) << int(car.r) << "," << int(car.g) << "," << int(car.b);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// Every arena holds the reward under its main camera, so the bar sits at
// the top right and rides with the camera; the fallen box is drawn over the
// results, which the arena shows by then (drawn here for the first arena).
TEST(SparePartRewardInArenas, EachArenaCarriesTheBarWithItsCameraAndShowsTheBoxOverTheResults) {
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "pkscenefreedom_" + std::to_string(k);
        SCOPED_TRACE(name);
        std::string error;
        auto backend = SoftwareBackend::Create(640, 360, error);
        ASSERT_NE(backend, nullptr) << error;
        SoftwareBackend* sw = backend.get();
        test::TestEngineOptions o;
        o.width = 640;
        o.height = 360;
        test::TestEngine t(o);
        if (k == 1) t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        SaveData::SetMachinePartNumber(16, 10);
        ASSERT_TRUE(t->scenes().LoadScene(name));
        t.Frames(2);
        SparePartReward* r = FindObjectOfType<SparePartReward>();
        ASSERT_NE(r, nullptr);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(r->transform()->IsChildOf(cam->transform()));
        EXPECT_TRUE(r->isFull);
        // The camera glides: the bar stays 3.6 units from the right edge.
        cam->transform()->SetPosition(cam->transform()->position() + glm::vec3(5.0f, 0.0f, 0.0f));
        const glm::vec3 edge = cam->ScreenToWorldPoint(glm::vec3(640.0f, 0.0f, 10.0f));
        EXPECT_NEAR(r->barAnchor->position().x, edge.x - 3.6f, 1e-3f);
        EXPECT_NEAR(r->barAnchor->position().y, 6.7f, 1e-3f);
        if (k != 1) continue;

        Transform* panel = nullptr;
        for (Transform* tr : FindObjectsOfType<Transform>(true))
            if (tr->gameObject()->name() == "ResultPanel") panel = tr;
        ASSERT_NE(panel, nullptr);
        panel->gameObject()->SetActive(true);
        auto* host = GameObject::Create("Arena")->AddComponent<ArenaHost>();
        host->StartRoutine(r->DropGiftBox());
        t.Seconds(1.3);
        // The box's red side, left of its ribbon, 2 units under the middle.
        const Rgba8 c = sw->PixelAt(320 - 15, 180 - 50);
        EXPECT_TRUE(c.r > 170 && c.g < 110 && c.b < 110) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
}  // namespace dm
