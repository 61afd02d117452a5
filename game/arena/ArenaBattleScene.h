#pragma once
// ArenaBattleScene: the controller of the free arena, "pkscenefreedom_1" …
// "pkscenefreedom_5". A match has three rounds; in each the player's
// machine car ("FreedomPlayerMachineName", chosen on "selectmachine") meets
// a computer car with a driver, both never met before in the match. Right
// answers on the arena board make the player's car attack (every third in a
// row a strong attack); the computer attacks on a timer that follows how
// fast the player answers, within bounds that rise with the rounds won
// (round 1 Low; then Middle after one round won, High after two). A car
// whose life runs out ends the round (`EndRound`, by the battle base's
// CarBeaten): a won round flies a spare part into the reward bar. Between rounds both cars
// are made anew; after the third the match end stores the free-mode
// statistics, shows the result with one to three stars, and the arena is
// left 4 s later, or at once on any key or touch.
//
// The routines, in time order (seconds from their start; the answer's
// play-out and the match end are the battle base's, with the round's check
// and a lead of kMatchEndLead):
//
//   opening     difficulty Low, opponent drawn, both cars made; once both
//               stand: fight, board in (answers at 1.8 s), events logged
//   answer      counts it; a right one attacks and holds the computer's
//               timer; after 2 s (4 s strong, 1.2 s wrong) the next question
//               and the adapted timer, unless the round has ended meanwhile
//   next round  3 s of the round's end, the round banner, cars gone at
//               3.25 s, the next opponent, new cars; fight; once the banner
//               has passed (5.2 s with the scenes' 2.2 s sweep) the
//               computer's timer and the next question, answers 0.6 s later
//   match end   0 result state, 3 board out, 3.5 statistics, 5.5 panel,
//               7 first star, one star every 0.3 s, leave 4 s after the last
//
// Sound forms where the data could hang or mislead: a stored car name that
// is not one of "machinecar_1" … "machinecar_20" plays "machinecar_1" with
// a warning (an empty one quietly, as on a fresh data folder); an answer
// routine acts only in the round it was given in; an opponent pool that
// runs out of unmet drivers lets one drive again, with a warning; an empty
// pool, or cars that do not arrive within kCarWaitSeconds, is an error and
// the arena goes back to "selectmachine"; the statistics' sums saturate.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleScene.h"
#include "game/quiz/ArenaQuiz.h"

#include <string>
#include <vector>

namespace dm {

class DriverDinosaur;
class SparePartReward;
class TextMesh;
class TweenPosition;

class ArenaBattleScene : public BattleScene {
public:
    static void Describe(Reflect<ArenaBattleScene>& r);

    static constexpr const char* kPickerScene = "selectmachine";
    // The car of a start without a (valid) stored choice.
    static constexpr const char* kBaseCar = "machinecar_1";
    static constexpr int kRounds = 3;
    // From the third round's end to the board going out.
    static constexpr float kMatchEndLead = 3.0f;

    Ref<TextMesh> winCountText;
    Ref<TextMesh> overallAccuracyText;
    Ref<ArenaQuiz> arenaQuiz;
    // The player's car and every opponent's car of this match, in order of use.
    std::vector<std::string> usedCarNames;
    // Every opponent driver of this match, in order of use.
    std::vector<Ref<DriverDinosaur>> usedDrivers;
    // Played from its start when the next round begins.
    Ref<TweenPosition> roundTween;
    // The spare-part bar; without one a won round flies no part.
    Ref<SparePartReward> sparePartReward;
    // Entry i shows while driver i of the pool (enemyDriverChoices) drives.
    std::vector<Ref<GameObject>> driverStageObjects;
    int roundsPlayed = 0;
    int roundsWon = 0;
    // The active scene's name, the stem of the arena's analytics events.
    std::string sceneName;

    // A car's life ran out: counts the round and starts what follows it.
    void EndRound(bool playerWon);
    Routine StartMatchEnd();
    Routine StartNextRound();
    // "machinecar_<n>" not in `used`; with none left, any but the player's (warned).
    std::string PickOpponentCarName(const std::vector<std::string>& used) const;
    // A driver of the pool not in `met` (shown by its stage object); with none
    // left one is met again (warned); null (an error) for a pool without drivers.
    DriverDinosaur* PickOpponentDriver(const std::vector<Ref<DriverDinosaur>>& met);
    // Entry `index` of driverStageObjects active, every other inactive.
    void ShowDriverStageObject(int index);
    void RemoveCars();

    GameMode AnswerKind() const override { return GameMode::Freedom; }
    int QuizDifficulty() const override { return static_cast<int>(difficulty); }

    // The stored player's car, checked: kBaseCar for anything else.
    static std::string StartCarName();
    // a + b, held within the 32-bit range.
    static int SaturatingAdd(int a, int b);
    // The result dinosaur's clip for a match result.
    static const char* ResultClip(BattleState result, int won);

    QuizBase* Board() const override;
    // Five life pips, damage in three stages from 3, 2 and 1 points left.
    void ResolveHit(BattleCar& car) override;
    // The round ends; the player wins it when the enemy's car is beaten.
    void CarBeaten(BattleCar& loser) override;
    // From the second round's difficulty on, an enemy with 3 points or fewer
    // that has not attacked yet.
    bool StrikesBack(const BattleCar& enemy) const override;
    int Round() const override { return roundsPlayed; }
    // The round banner is sweeping across the screen (its tween plays).
    bool BannerPassing() const;
    // The gift box (the result panel put away) when the spare-part bar is
    // full, else back to the picker.
    void LeaveBattle() override;

    void Start() override;

protected:
    ResultShow StoreResult(int accuracy) override;
    void ShowMoreFigures() override;
    void LeftByPress() override;

private:
    static Routine OpeningSteps(Ref<ArenaBattleScene> self);
    static Routine NextRoundSteps(Ref<ArenaBattleScene> self);
    // Until the round banner has passed: at most its delay and duration and
    // half a second more, so that a looping banner cannot hold the match.
    static Routine WaitForBanner(Ref<ArenaBattleScene> self);
    bool HasDrivers() const;

    // The accuracy over every match, as the match end stored it.
    int overallAccuracy_ = 0;
};

}  // namespace dm
