#pragma once
// IslandBattleScene: the controller of an island battle, "pkscene_<theme>".
// A battle level's button on the island map stores the level and the
// player's car and loads the scene; its start routine then draws the enemy
// car and driver, makes both cars and starts the fight with the first
// question of the board. Each answer turns into an attack (every third
// right answer in a row a strong one) and the next question; the enemy's
// own attack interval follows how fast the player answers. When a car is
// beaten the result stage (BattleResult) scores the battle, stores the
// island's statistics and arms the exit, which goes back to "selectlevel"
// after 4 s or at the player's first press.
//
// Without the island map's hand-over (no car name in memory: the scene was
// started directly) the battle plays level 5 of the scene's own island
// with the car "machinecar_1"; the progress store is left as it was.
// A level without a question kind, or a car that cannot be made, is an
// error in the log and the scene goes back to the map.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleScene.h"

#include <string>

namespace dm {

class BoxLevelQuiz;

class IslandBattleScene : public BattleScene {
public:
    static void Describe(Reflect<IslandBattleScene>& r);

    static constexpr const char* kExitBattle = "ExitBattle";
    static constexpr const char* kMapScene = "selectlevel";
    // The battle of a direct start: this level of the scene's island, with this car.
    static constexpr int kDefaultLevel = 5;
    static constexpr const char* kDefaultCar = "machinecar_1";
    static constexpr float kExitDelay = 4.0f;

    Ref<BoxLevelQuiz> boxLevelQuiz;
    bool exitArmed = false;
    // The island of this scene (the theme of "pkscene_<theme>").
    int sceneTheme = 1;
    // The island and level this battle plays: the island map's hand-over,
    // or the defaults of a direct start (never written to the store).
    int battleTheme = 1;
    int battleLevel = kDefaultLevel;

    Routine AnswerResult(bool right) override;
    // The result stage, started on the beaten car.
    Routine BattleResult(BattleState result);
    void ExitBattle();

    GameMode AnswerKind() const override { return GameMode::Basic; }

    // The figures of the result stage (Accuracy, Score and DurationText
    // are the battle base's).
    static int StarCount(BattleState result, int accuracy);
    static const char* DinosaurClip(BattleState result, int accuracy);

    // The start routine gave up (a bad level or a missing car) and leaves.
    bool startFailed() const { return startFailed_; }

    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    static Routine StartSteps(Ref<IslandBattleScene> self);
    static Routine AnswerSteps(Ref<IslandBattleScene> self, bool right);
    static Routine ResultSteps(Ref<IslandBattleScene> self, BattleState result);
    std::string EventName(const char* prefix) const;
    // The island and level as the progress store holds them now (after the
    // map's hand-over), or this battle's defaults on a direct start.
    int StoredTheme() const;
    int StoredLevel() const;
    // Back to the map after a start that cannot go on.
    void GiveUp();

    std::string startCarName_;
    bool handedOver_ = false;
    bool startFailed_ = false;
};

}  // namespace dm
