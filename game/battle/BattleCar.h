#pragma once
// BattleCar: one fighting car of a versus battle, the player's or the
// enemy's; each car template "machinecar_<n>" carries one. A battle scene
// seats a driver in it, tells it its side and its opponent, and from then
// on only gives commands: count a combo, attack, start or stop the enemy's
// own attacks. The car does the rest:
//
// - it drives to a spot that keeps it 8 units from its opponent around
//   their midpoint (a car that was pushed back yields ground that way);
// - it attacks with its weapon: clips whose events fire shells, a punching
//   fist, a laser beam (CarWeapons), a turning barrel and an attack voice,
//   as its template sets them; the opponent's life drops when the attack
//   starts;
// - it is pushed back by the shells that hit it, and the last shell of a
//   volley shows the damage as its battle resolves hits (BattleScene's
//   ResolveHit: life pips fade, damage shows in stages, a weak enemy
//   strikes back where the battle says so);
// - at life 0, or knocked out by the claw, it plays its defeat and its
//   opponent's victory, and tells its battle (CarBeaten).
//
// Every delayed call and routine of a car holds it by Ref and does nothing
// once the car is gone.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UITweener.h"
#include "game/battle/CarClipNames.h"
#include "game/battle/Shell.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class BattleScene;
class DriverDinosaur;
class TrackEntry;
struct AnimationEvent;

// The side of a battle car.
enum class CarAttribute : int { Player = 0, Enemy = 1 };

class BattleCar : public Behaviour {
public:
    static void Describe(Reflect<BattleCar>& r);

    static constexpr const char* kNpcAttacked = "NPCAttacked";
    static constexpr const char* kAfterBeAttacked = "AfterBeAttacked";

    Ref<BattleScene> scene;
    Ref<BattleCar> opponent;
    Ref<SkeletonAnimation> carSkeleton;
    CarClipNames clipNames;
    Ref<SkeletonAnimation> driveSkeleton;
    std::vector<Ref<TweenRotation>> spinTweens;
    std::vector<Ref<ParticleSystem>> carParticles;
    UITweener::Method driveEase = UITweener::Method::Linear;
    glm::vec3 spot{0.0f};
    float spotOffset = 0.0f;
    int life = 0;
    Ref<DriverDinosaur> driver;
    Ref<Transform> driverSeat;
    Ref<Transform> firePoint;
    std::shared_ptr<Template> shellTemplate;
    ShellType shellType = ShellType::PlayerShell;
    int normalShots = 0;
    int strongShots = 0;
    int shotsFired = 0;
    float normalShellPush = 0.0f;
    float strongShellPush = 0.0f;
    CarAttribute side = CarAttribute::Player;
    bool attacking = false;
    int comboCount = 0;
    int attackCount = 0;
    glm::vec3 knockBase{0.0f};
    glm::vec3 knockTarget{0.0f};
    float driveSpeed = 1.6f;
    float driveDistance = 0.0f;
    float driveTime = 0.0f;
    RoutineHandle driveRoutine;
    bool knockSettled = true;
    float knockPush = 0.0f;
    bool hasLaser = false;
    Ref<SkeletonAnimation> laserSkeleton;
    Ref<Transform> laserBeam;
    float laserDelay = 0.0f;
    float laserDuration = 0.0f;
    float strongLaserDelay = 0.0f;
    float strongLaserDuration = 0.0f;
    bool isLaserOn = false;
    glm::vec3 laserTarget{0.0f};
    float laserFollowSpeed = 0.0f;
    RoutineHandle laserRoutine;
    bool hasFist = false;
    Ref<SkeletonAnimation> fistSkeleton;
    Ref<Transform> fist;
    Ref<Transform> fistAim;
    RoutineHandle fistRoutine;
    bool hasAttackVoice = false;
    bool hasBarrel = false;
    Ref<GameObject> comboDisplay;
    Ref<SpriteRenderer> comboRenderer;
    // Entry k - 1 shows combo count k.
    std::vector<std::shared_ptr<Sprite>> comboSprites;
    // Its children "Life_5" and "Life_10" are the arena's and the island's display.
    Ref<GameObject> lifeBar;
    int shownLife = 0;
    std::vector<Ref<TweenAlpha>> lifePips5;
    std::vector<Ref<TweenAlpha>> lifePips10;
    Ref<ParticleSystem> damageParticles;
    std::vector<Ref<GameObject>> damageGroup1;
    std::vector<Ref<GameObject>> damageGroup2;
    std::vector<Ref<GameObject>> damageGroup3;

    // Set-up by the battle scenes: seats the driver, takes the side and the life.
    void InitCar(BattleScene* battle, DriverDinosaur* seated, CarAttribute carSide, int lifePoints);
    // Links the opponent, shows the life display and drives to the spot.
    void EnterBattle(BattleCar* other);
    CarAttribute Side() const { return side; }
    // Tag, shell type, start place, facing and spot offset of the side.
    void Side(CarAttribute value);

    // Counts a combo (continued: the previous answer was right); true when
    // the coming attack is strong (every third in a row).
    bool AddCombo(bool continued);
    void SetNPCAttacking(bool on, float interval);
    void NPCAttacked();
    // A shell's hit: `push` along x; the last shell of a volley resolves it.
    void BeAttacked(float push, bool lastShell);
    void AfterBeAttacked();
    void LoseLife(int amount);
    Routine ClawKnockout();

    void ReturnToSpot();
    void StopDriving();
    void BackToIdle();
    Routine DriveToSpot();
    Routine ShowCombo(int count);
    // The hit resolutions the battles choose from (BattleScene::ResolveHit):
    // ten pips with damage from 7, 5 and 3 points left; five pips with damage
    // from 3, 2 and 1; the tutorial's single hit that beats the car at once.
    void ResolveHitIsland();
    void ResolveHitArena();
    void ResolveHitTutorial();
    Routine DieRoutine();
    Routine VictoryRoutine();

    // The attack.
    void Attack(bool strong);
    void PlayNormalAttack();
    void PlayStrongAttack();
    void EndAttack();
    void OnAnimationEvent(TrackEntry* entry, const AnimationEvent& event);

    // A weakened enemy strikes back after a hit, by its battle's rule.
    bool WillStrikeBack() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Routine DriveRoutine(Ref<BattleCar> self);
    static Routine ComboRoutine(Ref<BattleCar> self, int count);
    static Routine DieSteps(Ref<BattleCar> self);
    static Routine VictorySteps(Ref<BattleCar> self);
    static Routine KnockoutSteps(Ref<BattleCar> self);

    // Fades pip `top` - i for each level i from `from` to `to` - 1: the
    // points lost since the display was last brought up to date. A pip the
    // display lacks is skipped.
    void FadePips(const std::vector<Ref<TweenAlpha>>& pips, int top, int from, int to);
    // The defeat at life 0: the scene's end, this car's defeat, the
    // opponent's victory and the fire loop released.
    void BeginDefeat();
    // Hands the end of the battle to the scene this car fights in.
    void EndBattleAsLoser();
    void SetActiveAll(const std::vector<Ref<GameObject>>& group);
    void PlayDamage();
    void PlayCarClip(const std::string& clip, bool loop);

    int eventSubscription_ = 0;
    // The car entered with ten points: its ten-pip display shows, not the five.
    bool tenPips_ = false;
};

}  // namespace dm
