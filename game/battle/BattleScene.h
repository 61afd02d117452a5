#pragma once
// BattleScene: the base of the battle scenes (the island battle here; the
// free arena and the tutorial battle derive from it too). One sits on the
// controller object of a battle scene. It holds the two cars and their
// drivers, the battle's settings and the difficulty presets of the enemy's
// own attacks, the battle's state, the answer statistics and clocks that the
// answer routines and result stages keep, and the pieces of the result
// panel. It makes the two cars from their templates (the player's first,
// then the enemy's), starts the battle and gives the point between the cars.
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
class SkeletonAnimation;
class SoundPlayer;
class TextMesh;
class TweenScale;

enum class BattleState : int { Underway = 0, Pause = 1, Victory = 2, Defeated = 3 };
enum class Difficulty : int { Low = 0, Middle = 1, High = 2 };

class BattleScene : public QuizScene {
public:
    static void Describe(Reflect<BattleScene>& r);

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

    // Leaves for `sceneName` once the loader takes it: the loader may still
    // be settling the load that brought this scene in, so it is asked again
    // each frame, for at most kCarWaitSeconds of unscaled time.
    void LeaveFor(const std::string& sceneName);

    GameMode QuizGameMode() const override { return gameMode; }

    void Awake() override;

private:
    void OnPlayerCarLoaded(GameObject* go, const std::string& enemyName, bool skipFade);
    void OnEnemyCarLoaded(GameObject* go, bool skipFade);
    // Makes the template; false (with carLoadFailure set) when it is certain
    // that it cannot arrive.
    bool SpawnCar(const std::string& name, bool player, const std::string& enemyName, bool skipFade);
    BattleCar* TakeCar(GameObject* go, const std::string& name);
    static Routine LeaveSteps(Ref<BattleScene> self, std::string sceneName);
    void FailLoad(std::string why);

    std::string carLoadFailure_;
};

}  // namespace dm
