#pragma once
// ArenaBattleScene: the controller of the free arena, "pkscenefreedom_1" …
// "pkscenefreedom_5". A match has three rounds; in each the player's
// machine car ("FreedomPlayerMachineName", chosen on "selectmachine") meets
// a computer car with a driver, both never met before in the match. Right
// answers on the arena board make the player's car attack (every third in a
// row a strong attack); the computer attacks on a timer that follows how
// fast the player answers, within bounds that rise with the rounds won
// (round 1 Low; then Middle after one round won, High after two). A car
// whose life runs out ends the round (`EndRound`, called by the car): a won
// round flies a spare part into the reward bar. Between rounds both cars
// are made anew; after the third the match end stores the free-mode
// statistics, shows the result with one to three stars, and the arena is
// left 4 s later, or at once on any key or touch.
//
// The routines, in time order (seconds from their start):
//
//   opening     difficulty Low, opponent drawn, both cars made; once both
//               stand: fight, board in (answers at 1.8 s), events logged
//   answer      counts it; a right one attacks and holds the computer's
//               timer; after 2 s (4 s strong, 1.2 s wrong) the next question
//               and the adapted timer, unless the round has ended meanwhile
//   next round  3 s of the round's end, the round banner, cars gone at
//               3.25 s, the next opponent, new cars; fight and next question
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
#include "game/battle/ArenaRound.h"
#include "game/battle/BattleScene.h"
#include "game/quiz/ArenaQuiz.h"

#include <string>
#include <vector>

namespace dm {

class DriverDinosaur;
class SparePartReward;
class TextMesh;
class TweenPosition;

class ArenaBattleScene : public BattleScene, public ArenaRound, public ArenaQuizScene {
public:
    static void Describe(Reflect<ArenaBattleScene>& r);

    static constexpr const char* kLeaveArena = "LeaveArena";
    static constexpr const char* kPickerScene = "selectmachine";
    // The car of a start without a (valid) stored choice.
    static constexpr const char* kBaseCar = "machinecar_1";
    static constexpr int kRounds = 3;
    static constexpr float kLeaveDelay = 4.0f;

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
    // Set once the stars are in: any key or touch leaves.
    bool anyKeyLeave = false;

    // The play-out of one answer (run by the board on itself).
    Routine AnswerResult(bool right) override;
    // A car's life ran out: counts the round and starts what follows it.
    void EndRound(bool playerWon) override;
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
    void LeaveArena();

    GameMode AnswerKind() const override { return GameMode::Freedom; }
    int QuizDifficulty() const override { return static_cast<int>(difficulty); }

    // The stored player's car, checked: kBaseCar for anything else.
    static std::string StartCarName();
    // a + b, held within the 32-bit range.
    static int SaturatingAdd(int a, int b);
    // The result dinosaur's clip for a match result.
    static const char* ResultClip(BattleState result, int won);

    // The opening or a new round gave up (no drivers, no cars) and leaves.
    bool startFailed() const { return startFailed_; }

    void Start() override;
    void OnGUI() override;

private:
    enum class CarCheck { Waiting, Ready, Failed };

    static Routine OpeningSteps(Ref<ArenaBattleScene> self);
    static Routine AnswerSteps(Ref<ArenaBattleScene> self, bool right);
    static Routine NextRoundSteps(Ref<ArenaBattleScene> self);
    static Routine MatchEndSteps(Ref<ArenaBattleScene> self);
    // Whether both cars stand; after kCarWaitSeconds from `since`, or once a
    // car cannot be made, an error and the way back.
    CarCheck CheckCars(float since);
    bool HasDrivers() const;
    void GiveUp();

    bool startFailed_ = false;
};

}  // namespace dm
