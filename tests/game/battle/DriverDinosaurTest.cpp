// The driver dinosaur: its long idle every 5 s while it rests, the voice
// that only a speaking driver has, and its escape under the parachute.
#include "game/app/MgrAudio.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

using test::BattleRun;

// A null skeleton or an empty track 0 gives the static empty string, so a comparison with a clip
// name fails in the test instead of crashing it.
const std::string& Clip(const SkeletonAnimation* s) {
    static const std::string none;
    auto e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->animation() : none;
}

// Counts the audio root's direct children whose names begin with "Audio:" plus the prefix; rfind
// from position 0 can match only at the start. Without a root the count is 0.
int SoundsNamed(const std::string& prefix) {
    Transform* root = MgrAudio::audioRoot();
    int n = 0;
    if (root)
        for (Transform* c : root->children()) n += c->gameObject()->name().rfind("Audio:" + prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST(DriverDinosaur, ARestingDriverVariesItsIdleEveryFiveSecondsUntilSomethingHappens) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    DriverDinosaur* d = run.enemy()->driver.Get();
    run.t.Seconds(2.6);  // the car has come to rest
    d->PlayIdle();
    ASSERT_TRUE(d->IsInvoking("DinosaurLongIdle"));
    // 4.9 s after PlayIdle the plain idle must still run; the next 0.2 s crosses the 5 s mark,
    // where either variation may come up.
    run.t.Seconds(4.9);
    EXPECT_EQ(Clip(d->skeleton.Get()), d->clipNames.idle);
    run.t.Seconds(0.2);
    const std::string& variation = Clip(d->skeleton.Get());
    EXPECT_TRUE(variation == d->clipNames.idle_2 || variation == d->clipNames.idle_3) << variation;
    // Now 9.1 s after PlayIdle: the variation has played out, and the next one, due at 10 s, has
    // not begun.
    run.t.Seconds(4.0);
    EXPECT_EQ(Clip(d->skeleton.Get()), d->clipNames.idle);
    // A hit cancels the timer; only a new rest starts it again.
    d->PlayBeAttacked();
    EXPECT_FALSE(d->IsInvoking("DinosaurLongIdle"));
    // Longer than the 5 s period, so a timer left running would have replaced the hit clip by now.
    run.t.Seconds(6.0);
    EXPECT_EQ(Clip(d->skeleton.Get()), d->clipNames.beAttacked);
}

TEST(DriverDinosaur, OnlyASpeakingDriverHasAVoiceButEveryDriverSoundsItsDizzinessAndParachute) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    DriverDinosaur* quiet = run.enemy()->driver.Get();
    DriverDinosaur* speaking = run.player()->driver.Get();
    ASSERT_FALSE(quiet->hasVoice);
    ASSERT_TRUE(speaking->hasVoice);
    run.t.Seconds(3.0);
    quiet->PlayHappy();
    quiet->PlayBeAttacked();
    // The bare prefix covers both "player_be_hit" and "player_provoke", so one count rules out
    // either voice.
    EXPECT_EQ(SoundsNamed("player_"), 0);
    EXPECT_EQ(Clip(quiet->skeleton.Get()), quiet->clipNames.beAttacked);
    quiet->PlayDizziness();
    EXPECT_EQ(SoundsNamed("vertigo"), 1);
    EXPECT_EQ(Clip(quiet->skeleton.Get()), quiet->clipNames.dizziness);
    speaking->PlayBeAttacked();
    EXPECT_EQ(SoundsNamed("player_be_hit"), 1);
    // Two drivers provoking at once make one sound.
    speaking->hasVoice = quiet->hasVoice = true;
    speaking->PlayDebut();
    quiet->PlayDebut();
    EXPECT_EQ(SoundsNamed("player_provoke"), 1);
}

TEST(DriverDinosaur, ABeatenDriverBailsOutUnderItsParachuteAndFloats) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    DriverDinosaur* d = run.enemy()->driver.Get();
    SkeletonAnimation* chute = d->parachute.Get();
    EXPECT_FALSE(chute->gameObject()->activeSelf());
    const float x = d->transform()->position().x;
    d->PlayDie();
    // Out of the car's hierarchy, the driver no longer moves with the car.
    EXPECT_EQ(d->transform()->parent(), nullptr);
    EXPECT_TRUE(chute->gameObject()->activeSelf());
    EXPECT_EQ(Clip(chute), "chengkai");
    EXPECT_EQ(Clip(d->skeleton.Get()), d->clipNames.die);
    EXPECT_EQ(SoundsNamed("parachute"), 1);
    run.t.Seconds(1.0);
    EXPECT_NEAR(d->transform()->position().y, 5.0f, 0.01f);
    EXPECT_NEAR(d->transform()->position().x, x, 1e-3f);
    float low = 5.0f, high = 0.0f;
    // The height keeps changing, so one sample proves little; the extremes over 150 frames show a
    // float between 4.65 and 5.0.
    for (int i = 0; i < 150; ++i) {
        run.t.Frame();
        low = std::min(low, d->transform()->position().y);
        high = std::max(high, d->transform()->position().y);
    }
    EXPECT_NEAR(low, 4.65f, 0.01f);
    EXPECT_NEAR(high, 5.0f, 0.01f);
    EXPECT_EQ(Clip(chute), "chixu");
}

}  // namespace
}  // namespace dm
