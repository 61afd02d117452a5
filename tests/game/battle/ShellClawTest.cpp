// Shells and the claw: a shell's launch for either side and its speed-up,
// its hit on the other side only with the burst and the camera's shake; the
// claw's knockout of a car in an island battle, and what it does in other
// battles, in a scene without one, and once a battle is over.
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/battle/ClawHazard.h"
#include "game/display/TweenHelper.h"
#include "tests/game/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

using test::BattleRun;

Shell* MakeShell(const std::string& weapon) {
    auto tmpl = Resources::Load<Template>("Prefabs/Battle/Shell_" + weapon);
    GameObject* go = tmpl ? Instantiate(tmpl) : nullptr;
    return go ? go->GetComponent<Shell>() : nullptr;
}

// Puts a car somewhere at once, stopping whatever moved it.
void Teleport(BattleCar* car, float x) {
    car->StopDriving();
    TweenHelper::TweenPositionTo(car->gameObject(), 0.0f, glm::vec3(x, 0.2f, 0.0f), TweenHelper::Method::Linear,
                                 TweenHelper::Style::Once, 0.0f);
}

ClawHazard* ClawOn(float side) {
    for (ClawHazard* c : FindObjectsOfType<ClawHazard>())
        if ((c->transform()->position().x > 0) == (side > 0)) return c;
    return nullptr;
}

TEST(ShellClaw, AnEnemysShellIsThePlayersMirroredAndSpeedsUpToItsTopSpeed) {
    test::TestEngine t;
    Shell* player = MakeShell("cannon");
    Shell* enemy = MakeShell("cannon");
    ASSERT_TRUE(player && enemy);
    for (Shell* s : {player, enemy}) {
        s->launchVelocity = {6, 1};
        s->launchForce = {20, 0};
        s->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    }
    player->Launch(ShellType::PlayerShell, 0.5f, false);
    enemy->Launch(ShellType::EnemyShell, 0.5f, true);
    EXPECT_EQ(player->velocity, glm::vec2(6, 1));
    EXPECT_EQ(enemy->velocity, glm::vec2(-6, 1));
    EXPECT_EQ(enemy->force, glm::vec2(-20, 0));
    EXPECT_EQ(enemy->transform()->localScale(), glm::vec3(-1, 1, 1));
    EXPECT_EQ(enemy->body->velocity(), glm::vec2(-6, 1));
    EXPECT_TRUE(enemy->lastShell);
    t.Seconds(4.0);
    EXPECT_GE(std::fabs(enemy->body->velocity().x), Shell::kTopSpeed);
    EXPECT_LT(std::fabs(enemy->body->velocity().x), Shell::kTopSpeed + 0.5f);
    // Without acceleration it flies at its launch velocity.
    Shell* plain = MakeShell("cannon");
    plain->accelerating = false;
    plain->launchVelocity = {6, 0};
    plain->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    plain->Launch(ShellType::PlayerShell, 0.5f, false);
    t.Seconds(1.0);
    EXPECT_NEAR(plain->body->velocity().x, 6.0f, 1e-3f);
}

TEST(ShellClaw, AShellHitsOnlyTheOtherSideBurstsAndShakesTheCamera) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    BattleCar* p = run.player();
    // A player's shell in its own car is ignored.
    Shell* own = MakeShell("fist");
    own->transform()->SetPosition(p->transform()->position() + glm::vec3(0, 1.2f, 0));
    own->Launch(ShellType::PlayerShell, 2.0f, true);
    run.t.Seconds(0.1);
    EXPECT_FALSE(own->exploded());
    EXPECT_EQ(p->shownLife, 10);
    // An enemy's shell there hits it, pushing it back.
    Shell* hit = MakeShell("fist");
    hit->transform()->SetPosition(p->transform()->position() + glm::vec3(0, 1.2f, 0));
    const float x = p->transform()->position().x;
    Camera* cam = Camera::main();
    ASSERT_FALSE(Tweens::IsTweening(cam->transform()));
    hit->Launch(ShellType::EnemyShell, 2.0f, false);
    const Ref<Shell> hitRef(hit);
    run.t.Seconds(0.05);
    EXPECT_FALSE(hitRef) << "the shell bursts and is gone";
    EXPECT_TRUE(Tweens::IsTweening(cam->transform()));
    EXPECT_FLOAT_EQ(p->knockPush, -2.0f);
    run.t.Seconds(0.5);
    EXPECT_NEAR(p->transform()->position().x, x - 2.0f, 1e-3f);
    EXPECT_EQ(FindObjectsOfType<Shell>().size(), 1u);  // only the ignored one is left
    EXPECT_NE(GameObject::Find("HitBurst(Clone)"), nullptr);
    run.t.Seconds(0.6);
    EXPECT_EQ(GameObject::Find("HitBurst(Clone)"), nullptr);  // the burst lasts its second
}

// Two contacts in one step (the car's collider and another of its side):
// the shell hands over its push once and bursts once.
TEST(ShellClaw, AShellHitsOnceHoweverManyContactsItsStepBrings) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    BattleCar* e = run.enemy();
    auto* collider = e->GetComponent<Collider2D>();
    // The first shell of a volley: its push counts once.
    Shell* first = MakeShell("cannon");
    first->Launch(ShellType::PlayerShell, 2.0f, false);
    first->OnTriggerEnter2D(collider);
    first->OnTriggerEnter2D(collider);
    EXPECT_FLOAT_EQ(e->knockPush, 2.0f);
    EXPECT_FALSE(e->knockSettled);
    // The last one adds its own and resolves the hit.
    Shell* shell = MakeShell("cannon");
    shell->Launch(ShellType::PlayerShell, 2.0f, true);
    shell->OnTriggerEnter2D(collider);
    shell->OnTriggerEnter2D(collider);
    EXPECT_FLOAT_EQ(e->knockPush, 4.0f);
    EXPECT_TRUE(e->IsInvoking(BattleCar::kAfterBeAttacked));
    EXPECT_EQ(FindObjectsOfType<Shell>().size(), 2u);
    run.t.Frame();
    EXPECT_EQ(FindObjectsOfType<Shell>().size(), 0u);
}

TEST(ShellClaw, TheClawKnocksOutACarAtFullLifeAndEndsTheIslandBattle) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    BattleCar* e = run.enemy();
    ClawHazard* claw = ClawOn(1);
    ASSERT_NE(claw, nullptr);
    Teleport(e, claw->transform()->position().x + 1.5f);
    run.RunUntil([&] { return claw->grabbing; }, 0.2);
    ASSERT_TRUE(claw->grabbing);
    EXPECT_EQ(claw->grabbedCar.Get(), e);
    EXPECT_EQ(claw->skeleton->GetCurrent(0)->animation(), "1_idle");
    EXPECT_EQ(e->life, 10);
    run.t.Seconds(0.46);
    EXPECT_EQ(e->life, 0);
    EXPECT_EQ(run.scene()->battleState, BattleState::Victory);
    int fading = 0;
    for (const Ref<TweenAlpha>& pip : e->lifePips10) fading += pip->enabled() || pip->value() < 1.0f ? 1 : 0;
    EXPECT_EQ(fading, 10);
    EXPECT_FALSE(e->damageGroup1[0]->activeSelf());
    run.t.Seconds(0.16);
    EXPECT_TRUE(e->damageGroup1[0]->activeSelf());
    EXPECT_FALSE(e->damageGroup3[0]->activeSelf());
    run.t.Seconds(0.32);
    EXPECT_TRUE(e->damageGroup3[0]->activeSelf());
    // The rope follows the swinging claw (as the frame began).
    EXPECT_NEAR(glm::distance(claw->rope->GetPosition(1), claw->claw->position()), 0.0f, 0.05f);
    EXPECT_EQ(claw->rope->GetPosition(0), claw->ropeStart->position());
}

TEST(ShellClaw, TheClawTakesNoCarOnceTheBattleIsOverAndOnlyOneOfTwoAtOnce) {
    {
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        run.t.Seconds(2.6);
        run.scene()->battleState = BattleState::Victory;
        Teleport(run.enemy(), ClawOn(1)->transform()->position().x);
        run.t.Seconds(0.6);
        EXPECT_FALSE(ClawOn(1)->grabbing);
        EXPECT_EQ(run.enemy()->life, 10);
    }
    {
        BattleRun run;
        ASSERT_TRUE(run.Start(2, 5));
        run.t.Seconds(2.6);
        Teleport(run.enemy(), ClawOn(1)->transform()->position().x);
        Teleport(run.player(), ClawOn(-1)->transform()->position().x);
        run.t.Seconds(0.6);
        EXPECT_TRUE(ClawOn(1)->grabbing && ClawOn(-1)->grabbing);
        EXPECT_EQ((run.enemy()->life == 0) + (run.player()->life == 0), 1);
        EXPECT_NE(run.scene()->battleState, BattleState::Underway);
    }
}

// A car on fire when the claw takes it leaves no fire loop sounding.
TEST(ShellClaw, AClawKnockoutReleasesTheFireLoop) {
    BattleRun run;
    ASSERT_TRUE(run.Start(2, 5));
    run.t.Seconds(2.6);
    BattleCar* e = run.enemy();
    e->LoseLife(4);
    e->BeAttacked(0.0f, true);
    ASSERT_TRUE(App::GetMgrAudio()->IsPlaying("car_fire"));
    Teleport(e, ClawOn(1)->transform()->position().x);
    run.t.Seconds(0.6);
    ASSERT_EQ(e->life, 0);
    EXPECT_FALSE(App::GetMgrAudio()->IsPlaying("car_fire"));
}

// A battle scene of another kind: it counts its beaten cars as rounds, or,
// as the tutorial's battle does, not at all.
class RoundScene : public BattleScene {
public:
    GameMode kind = GameMode::Freedom;
    std::vector<bool> rounds;
    GameMode AnswerKind() const override { return kind; }
    void ResolveHit(BattleCar& car) override { car.ResolveHitArena(); }
    void CarBeaten(BattleCar& loser) override {
        if (kind != GameMode::Freedom) return;
        battleState = BattleState::Pause;
        rounds.push_back(loser.Side() == CarAttribute::Enemy);
    }
};

ClawHazard* BuildClaw(float x) {
    GameObject* root = GameObject::Create("Claw");
    root->transform()->SetPosition({x, 8.2f, 0});
    GameObject* top = GameObject::Create("RopeTop");
    top->transform()->SetParent(root->transform(), false);
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(root->transform(), false);
    arm->transform()->SetLocalPosition({0, -5.0f, 0});
    arm->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = arm->AddComponent<BoxCollider2D>();
    box->SetSize({1.1f, 1.2f});
    box->SetOffset({0, -0.7f});
    box->SetTrigger(true);
    auto* claw = arm->AddComponent<ClawHazard>();
    claw->rope = arm->AddComponent<LineRenderer>();
    claw->ropeStart = top->transform();
    claw->claw = arm->transform();
    return claw;
}

// The claw acts on the cars of whatever battle its scene plays: here the
// round goes to the player, or, in a battle with no round to end, the car
// is simply knocked out.
TEST(ShellClaw, TheClawActsOnTheCarsOfOtherBattleScenes) {
    for (GameMode mode : {GameMode::Freedom, GameMode::Teach}) {
        test::TestEngine t;
        LogCapture log;
        auto* scene = GameObject::Create("Round")->AddComponent<RoundScene>();
        scene->gameMode = scene->kind = mode;
        scene->lifeCount = 5;
        scene->playerDriver = GameObject::Create("P")->AddComponent<DriverDinosaur>();
        scene->enemyDriver = GameObject::Create("E")->AddComponent<DriverDinosaur>();
        ClawHazard* claw = BuildClaw(12.0f);
        scene->LoadCars("machinecar_1", "machinecar_2", true);
        ASSERT_TRUE(scene->playerCar && scene->enemyCar);
        scene->StartBattle();
        t.Frames(3);
        Teleport(scene->enemyCar.Get(), 12.0f);
        t.Seconds(0.6);
        EXPECT_TRUE(claw->grabbing);
        EXPECT_EQ(scene->enemyCar->life, 0);
        EXPECT_EQ(scene->rounds, mode == GameMode::Freedom ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
}

TEST(ShellClaw, AClawInASceneWithoutABattleTakesNothing) {
    test::TestEngine t;
    ClawHazard* claw = BuildClaw(0.0f);
    auto car = Resources::Load<Template>("Prefabs/machinecar_3");
    GameObject* go = Instantiate(car);
    go->SetTag("Enemy");
    t.Frames(2);
    go->transform()->SetPosition({0, 0.2f, 0});
    t.Seconds(0.6);
    EXPECT_FALSE(claw->grabbing);
    EXPECT_EQ(claw->grabbedCar.Get(), nullptr);
}

}  // namespace
}  // namespace dm
