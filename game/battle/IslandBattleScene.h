#pragma once
// IslandBattleScene: the controller of an island battle, "pkscene_<theme>".
// A battle level's button on the island map stores the level and the
// player's car and loads the scene; its start routine then draws the enemy
// car and driver, makes both cars and starts the fight with the first
// question of the board. Each answer turns into an attack (every third
// right answer in a row a strong one) and the next question; the enemy's
// own attack interval follows how fast the player answers (the battle
// base's play-out). When a car is beaten the result stage (BattleResult)
// scores the battle, stores the island's statistics and arms the leave,
// which goes back to "selectlevel" after 4 s or at the player's first press.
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

    static constexpr const char* kMapScene = "selectlevel";
    // The battle of a direct start: this level of the scene's island, with this car.
    static constexpr int kDefaultLevel = 5;
    static constexpr const char* kDefaultCar = "machinecar_1";

    Ref<BoxLevelQuiz> boxLevelQuiz;
    // The island of this scene (the theme of "pkscene_<theme>").
    int sceneTheme = 1;
    // The island and level this battle plays: the island map's hand-over,
    // or the defaults of a direct start (never written to the store).
    int battleTheme = 1;
    int battleLevel = kDefaultLevel;

    GameMode AnswerKind() const override { return GameMode::Basic; }

    // The figures of the result stage (Accuracy, Score and DurationText
    // are the battle base's).
    static int StarCount(BattleState result, int accuracy);
    static const char* DinosaurClip(BattleState result, int accuracy);

    QuizBase* Board() const override;
    // Ten life pips, damage in three stages from 7, 5 and 3 points left.
    void ResolveHit(BattleCar& car) override;
    // The result stage, run on the beaten car: the player wins when the enemy's car is beaten.
    void CarBeaten(BattleCar& loser) override;
    // An enemy that has attacked fewer times the weaker it is: 4 or 5 points
    // left and no attack yet, 2 or 3 and at most one, 1 and at most two.
    bool StrikesBack(const BattleCar& enemy) const override;
    // Back to the island map, logging the way out.
    void LeaveBattle() override;

    void Awake() override;
    void Start() override;

protected:
    ResultShow StoreResult(int accuracy) override;

private:
    static Routine StartSteps(Ref<IslandBattleScene> self);
    std::string EventName(const char* prefix) const;
    // The island and level as the progress store holds them now (after the
    // map's hand-over), or this battle's defaults on a direct start.
    int StoredTheme() const;
    int StoredLevel() const;

    std::string startCarName_;
    bool handedOver_ = false;
};

}  // namespace dm
