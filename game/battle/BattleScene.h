#pragma once
// BattleScene: the base of the battle scenes (the island battle here; the
// free arena and the tutorial battle derive from it too). One sits on the
// controller object of a battle scene. It holds the two cars and their
// drivers, the battle's settings and the difficulty presets of the enemy's
// own attacks, the battle's state, the answer statistics and clocks, and the
// pieces of the result panel. It makes the two cars from their templates
// (the player's first, then the enemy's), starts the battle and gives the
// point between the cars.
//
// It carries the flow that every battle of cars shares: the wait for both
// cars (WaitForCars), the play-out of an answer (AnswerResult), the result
// stage (BattleResult) and the leave, kLeaveDelay after the stars or at
// once on any key or touch. What differs from one kind of battle to the
// next are the hooks below: the board, how a hit is resolved, how a beaten
// car is counted, whether a weakened enemy strikes back, the round an
// answer belongs to, what the result stage stores and shows, and where the
// leave goes. The cars and the claw reach their battle only through these.
//
// A car template that is missing, or makes an object without a BattleCar,
// is an error in the log and is reported by `carLoadFailure()`, so that the
// scene can leave instead of waiting for a car that never comes.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/quiz/QuizScene.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dm {

class BattleCamera;
class BattleCar;
class DriverDinosaur;
class QuizBase;
class SkeletonAnimation;
class SoundPlayer;
class TextMesh;
class TweenScale;

enum class BattleState : int { Underway = 0, Pause = 1, Victory = 2, Defeated = 3 };
enum class Difficulty : int { Low = 0, Middle = 1, High = 2 };

class BattleScene : public QuizScene {
public:
    static void Describe(Reflect<BattleScene>& r);

    // The leave once the result is in, by its name for the timed call.
    static constexpr const char* kLeaveBattle = "LeaveBattle";
    static constexpr float kLeaveDelay = 4.0f;

    GameMode gameMode = GameMode::Basic;
    BattleState battleState = BattleState::Underway;
    Difficulty difficulty = Difficulty::Low;
    Ref<BattleCamera> battleCamera;
    Ref<SoundPlayer> musicPlayer;
    int lifeCount = 10;
    int attackPush = 2;
    std::string playerCarName;
    std::string enemyCarName;
    Ref<BattleCar> playerCar;
    Ref<BattleCar> enemyCar;
    Ref<DriverDinosaur> playerDriver;
    Ref<DriverDinosaur> enemyDriver;
    std::vector<Ref<DriverDinosaur>> enemyDriverChoices;
    float npcAttackInterval = 20.0f;
    glm::vec2 npcIntervalRange{5.0f, 30.0f};
    float currentNpcInterval = 0.0f;
    float questionStartTime = 0.0f;
    float lastAnswerTime = 0.0f;
    bool lastAnswerRight = false;
    int answerCount = 0;
    int rightAnswerCount = 0;
    float battleStartTime = 0.0f;
    float battleDuration = 0.0f;
    Ref<GameObject> resultPanel;
    std::vector<Ref<GameObject>> victoryObjects;
    std::vector<Ref<GameObject>> defeatObjects;
    std::vector<Ref<TweenScale>> resultStars;
    Ref<SkeletonAnimation> resultDinosaur;
    Ref<TextMesh> scoreText;
    Ref<TextMesh> answerCountText;
    Ref<TextMesh> accuracyText;
    Ref<TextMesh> durationText;
    // Set once the result's stars are in: any key or touch leaves.
    bool leaveArmed = false;

    // Makes both cars (or, when they are set, takes them as they stand),
    // seats the drivers and, unless `skipFade`, fades in from white once
    // the enemy car is ready.
    void LoadCars(const std::string& playerName, const std::string& enemyName, bool skipFade);
    // "machinecar_<1..20>" other than the player's car.
    std::string PickEnemyCarName(const std::string& playerName) const;
    Difficulty CurrentDifficulty() const { return difficulty; }
    // Stores the difficulty and loads its preset of the enemy's attack interval.
    void CurrentDifficulty(Difficulty value);
    // The camera follows, the cars enter, the enemy's timer starts.
    void StartBattle();
    // Midway between the cars in x; y and z 0.
    glm::vec3 BattleCenter() const;

    // Why a car could not be made, or empty.
    const std::string& carLoadFailure() const { return carLoadFailure_; }

    // How long a start or a new round waits for its cars before it gives up.
    static constexpr float kCarWaitSeconds = 10.0f;

    // Waits, from the end of this frame, until both cars stand; once a car
    // cannot be made, or after kCarWaitSeconds of game time, an error and
    // the way back to `backScene` (GiveUp). `co_await` it after LoadCars,
    // then see whether both cars are there.
    static Routine WaitForCars(Ref<BattleScene> self, std::string backScene);
    // The battle cannot go on: it stops (answers held, no longer under way)
    // and leaves for `backScene`.
    void GiveUp(const std::string& backScene);
    // The opening or a new round gave up (a bad level, no drivers, no cars).
    bool startFailed() const { return startFailed_; }

    // The play-out of one answer (run by the board on itself): a right one
    // counts a combo and attacks, stopping the enemy's timer; after 2 s (4 s
    // strong, 1.2 s wrong) the board's next question and, after a right
    // answer, the enemy's timer again at the mean of its interval and the
    // answer's time, within the difficulty's bounds. An answer outside the
    // battle, or whose round has ended during the wait, does nothing more.
    Routine AnswerResult(bool right) override;

    // The result stage: the state `result` and, `lead` seconds on, the
    // board out; 0.5 s later the statistics (StoreResult), the victory's
    // or defeat's objects and a bailed-out driver drifting out of sight; 2 s later the panel with its figures and music;
    // 1.5 s later the stars, one every 0.3 s; then the leave is armed.
    Routine BattleResult(BattleState result, float lead = 0.0f);

    // The figures of the result panels of the island battle and the arena.
    // Percentage of right answers: r * 1000 / a in 64 bits, then tenths
    // rounded half to even (5 of 8 gives 62); 0 when nothing was answered.
    static int Accuracy(int right, int all);
    // 60 after a victory, 50 otherwise, plus 0.4 points a percent.
    static int Score(BattleState result, int accuracy);
    // "2m5s" for 125.7 s.
    static std::string DurationText(float seconds);
    // Half to even, in floats (std::round would take halves away from zero).
    static int RoundHalfEven(float value);

    // The result panel comes up with its music over the lowered background
    // music, and the result dinosaur plays `clip`.
    void ShowResultPanel(const std::string& music, const std::string& clip);
    // The driver's voice, then `stars` of the result stars one after the
    // other, 0.3 s apart, each with its sound (`co_await` it from a result
    // routine; it ends early when the scene goes).
    static Routine AwardStars(Ref<BattleScene> self, std::string voice, int stars);

    // Leaves for `sceneName` once the loader takes it (LoadWhenFree).
    void LeaveFor(const std::string& sceneName);
    // The leave once the result is in: disarms the press and goes where the
    // battle goes next (named kLeaveBattle for the timed leave).
    virtual void LeaveBattle();

    // --- What each kind of battle does its own way.

    // The board whose answers steer the battle, or null.
    virtual QuizBase* Board() const { return nullptr; }
    // The last shell of a volley has hit `car`: its life display, its damage
    // and what follows the hit.
    virtual void ResolveHit(BattleCar& car) = 0;
    // `loser`'s life has run out (a hit or the claw); its defeat and its
    // opponent's victory play in any case.
    virtual void CarBeaten(BattleCar& /*loser*/) {}
    // Whether the enemy car, hit and weakened, strikes back.
    virtual bool StrikesBack(const BattleCar& /*enemy*/) const { return false; }
    // The round being played; an answer acts only in the round it was given in.
    virtual int Round() const { return 0; }

    GameMode QuizGameMode() const override { return gameMode; }

    void Awake() override;
    void OnGUI() override;

protected:
    // What the result panel shows that the battle's own rules decide.
    struct ResultShow {
        int stars = 0;
        std::string clip;
    };
    // Stores the battle's statistics, with the result's accuracy (a battle
    // without a result stage stores nothing and shows no star).
    virtual ResultShow StoreResult(int /*accuracy*/) { return {}; }
    // The panel's figures beyond score, answers, accuracy and time.
    virtual void ShowMoreFigures() {}
    // A press has left the battle (before LeaveBattle).
    virtual void LeftByPress() {}

private:
    void OnPlayerCarLoaded(GameObject* go, const std::string& enemyName, bool skipFade);
    void OnEnemyCarLoaded(GameObject* go, bool skipFade);
    // Makes the template; false (with carLoadFailure set) when it is certain
    // that it cannot arrive.
    bool SpawnCar(const std::string& name, bool player, const std::string& enemyName, bool skipFade);
    BattleCar* TakeCar(GameObject* go, const std::string& name);
    void FailLoad(std::string why);
    // The name of this kind of battle, for the log.
    std::string KindName() const;
    static Routine AnswerSteps(Ref<BattleScene> self, bool right);
    static Routine ResultSteps(Ref<BattleScene> self, BattleState result, float lead);

    std::string carLoadFailure_;
    bool startFailed_ = false;
};

}  // namespace dm
