/*
 * Drives a match as a chain of coroutines over shared round state. Start runs OpeningSteps, which
 * draws an opponent, loads the cars and starts the battle. A beaten car reaches EndRound through
 * CarBeaten, and that runs either NextRoundSteps or, after the last round, the match end, for
 * which StoreResult and ShowMoreFigures supply the figures. battleState and roundsPlayed tie the
 * steps together: EndRound changes both, so a routine still waiting from an earlier round can tell
 * that it is late. Routines hold a Ref to the scene and fetch it again after each wait, since the
 * scene can be gone by then.
 */
#include "game/arena/ArenaBattleScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenPosition.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/App.h"
#include "game/app/MachineCarName.h"
#include "game/app/MgrPrefab.h"
#include "game/app/SaveData.h"
#include "game/arena/SparePartReward.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"

#include <algorithm>
#include <climits>

namespace dm {

namespace {

std::string ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine ? engine->scenes().GetActiveScene().name : std::string();
}

// Takes a driver out of its car (keeping where it is) and hides it, so that
// it outlives the car.
void Unseat(DriverDinosaur* driver) {
    // A driver still parented to its car would be destroyed along with it, so this must run before
    // RemoveCars. Null is accepted, so callers need not check the Ref first.
    if (!driver) return;
    driver->transform()->SetParent(nullptr, true);
    driver->gameObject()->SetActive(false);
}

}  // namespace

void ArenaBattleScene::Describe(Reflect<ArenaBattleScene>& r) {
    r.Base<BattleScene>();
    r.Field("winCountText", &ArenaBattleScene::winCountText);
    r.Field("overallAccuracyText", &ArenaBattleScene::overallAccuracyText);
    r.Field("arenaQuiz", &ArenaBattleScene::arenaQuiz);
    r.Field("roundTween", &ArenaBattleScene::roundTween);
    r.Field("sparePartReward", &ArenaBattleScene::sparePartReward);
    r.Field("driverStageObjects", &ArenaBattleScene::driverStageObjects);
}

void ArenaBattleScene::Start() {
    MgrScene::Start();
    // The routine gets a Ref rather than this, so that it finds null instead of a dangling pointer
    // if the scene is destroyed while it waits.
    StartRoutine(OpeningSteps(Ref<ArenaBattleScene>(this)));
}

// --------------------------------------------------------------------------
// Names, drivers and cars

std::string ArenaBattleScene::StartCarName() {
    const std::string stored = SaveData::FreedomPlayerMachineName();
    if (stored.empty()) {
        // Nothing chosen yet (the scene started directly on a fresh data folder).
        Log::Infof("ArenaBattleScene: no machine car chosen yet; playing {}", kBaseCar);
        return kBaseCar;
    }
    if (MachineCarNumber(stored) == 0) {
        Log::Warningf("ArenaBattleScene: the stored machine car '{}' is not one of machinecar_1 ... machinecar_{}; "
                      "playing {}",
                      stored.substr(0, 40), kMachineCarCount, kBaseCar);
        return kBaseCar;
    }
    return stored;
}

std::string ArenaBattleScene::PickOpponentCarName(const std::vector<std::string>& used) const {
    std::vector<int> free;
    for (int n = 1; n <= kMachineCarCount; ++n)
        if (std::find(used.begin(), used.end(), MachineCarName(n)) == used.end()) free.push_back(n);
    // The fallback bars just the player's car, so that the two sides still drive different ones,
    // and it fills the list again before the draw below indexes it.
    if (free.empty()) {
        Log::Warningf("ArenaBattleScene: every machine car has been met in this match; one drives again");
        for (int n = 1; n <= kMachineCarCount; ++n)
            if (MachineCarName(n) != playerCarName) free.push_back(n);
    }
    return MachineCarName(free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))]);
}

bool ArenaBattleScene::HasDrivers() const {
    return std::any_of(enemyDriverChoices.begin(), enemyDriverChoices.end(),
                       [](const Ref<DriverDinosaur>& d) { return static_cast<bool>(d); });
}

// Collects positions in enemyDriverChoices rather than pointers, because the chosen position also
// selects the stage object. With a pool of A, an empty entry and C, and A already met, live is {0,
// 2} and fresh is {2}, so C drives and entry 2 of driverStageObjects is shown.
DriverDinosaur* ArenaBattleScene::PickOpponentDriver(const std::vector<Ref<DriverDinosaur>>& met) {
    std::vector<int> live;
    std::vector<int> fresh;
    for (std::size_t i = 0; i < enemyDriverChoices.size(); ++i) {
        const DriverDinosaur* d = enemyDriverChoices[i].Get();
        if (!d) continue;
        live.push_back(static_cast<int>(i));
        const bool seen = std::any_of(met.begin(), met.end(), [d](const Ref<DriverDinosaur>& m) { return m.Get() == d; });
        if (!seen) fresh.push_back(static_cast<int>(i));
    }
    if (live.empty()) {
        Log::Error("ArenaBattleScene: the opponent driver pool (enemyDriverChoices) holds no driver");
        return nullptr;
    }
    if (fresh.empty()) {
        Log::Warningf("ArenaBattleScene: all {} opponent drivers have been met in this match; one drives again",
                      live.size());
        fresh = live;
    }
    const int index = fresh[static_cast<std::size_t>(Random::Range(0, static_cast<int>(fresh.size())))];
    if (!driverStageObjects.empty()) ShowDriverStageObject(index);
    return enemyDriverChoices[static_cast<std::size_t>(index)].Get();
}

void ArenaBattleScene::ShowDriverStageObject(int index) {
    for (std::size_t i = 0; i < driverStageObjects.size(); ++i)
        if (GameObject* go = driverStageObjects[i].Get()) go->SetActive(static_cast<int>(i) == index);
}

void ArenaBattleScene::RemoveCars() {
    // Loops over pointers to the two members so that the assignment below clears the members
    // themselves. Once cleared, they cannot make a later check of playerCar and enemyCar take an
    // old car for a newly loaded one.
    for (Ref<BattleCar>* car : {&playerCar, &enemyCar}) {
        if (BattleCar* c = car->Get()) {
            if (MgrPrefab* prefabs = App::GetMgrPrefab())
                prefabs->DestroyAndUnload(c->gameObject(), 0.0f);
            else
                Destroy(c->gameObject());
        }
        *car = nullptr;
    }
}

// --------------------------------------------------------------------------
// The opening

Routine ArenaBattleScene::OpeningSteps(Ref<ArenaBattleScene> self) {
    ArenaBattleScene* s = self.Get();
    if (!s) co_return;
    s->CurrentDifficulty(Difficulty::Low);
    if (!s->HasDrivers()) {
        Log::Errorf("ArenaBattleScene: no opponent drivers to choose from (enemyDriverChoices is empty); back to \"{}\"",
                    kPickerScene);
        s->GiveUp(kPickerScene);
        co_return;
    }
    s->enemyDriver = s->PickOpponentDriver({});
    s->playerCarName = StartCarName();
    s->enemyCarName = s->PickEnemyCarName(s->playerCarName);
    s->LoadCars(s->playerCarName, s->enemyCarName, false);
    // The names and the driver are recorded so that NextRoundSteps can leave them out of its
    // draws; the player's car is listed too, which keeps it from turning up as an opponent.
    s->usedCarNames.push_back(s->playerCarName);
    s->usedCarNames.push_back(s->enemyCarName);
    s->usedDrivers.push_back(s->enemyDriver);
    co_await WaitForCars(self, kPickerScene);
    // The wait can end without both cars, so their presence is tested as well as the scene's.
    if (!(s = self.Get()) || !s->playerCar || !s->enemyCar) co_return;
    s->StartBattle();
    if (ArenaQuiz* quiz = s->arenaQuiz.Get())
        s->StartRoutine(quiz->ShowQuestion());
    else
        Log::Error("ArenaBattleScene: no arena quiz; the rounds run on the computer's attacks alone");
    s->battleStartTime = Time::time();
    s->sceneName = ActiveSceneName();
    AnalyticsLog::LogEvent("进入_" + s->sceneName);
    AnalyticsLog::LogEvent(s->sceneName + "对战_1");
}

QuizBase* ArenaBattleScene::Board() const { return arenaQuiz.Get(); }

// --------------------------------------------------------------------------
// The cars' hits

void ArenaBattleScene::ResolveHit(BattleCar& car) { car.ResolveHitArena(); }

void ArenaBattleScene::CarBeaten(BattleCar& loser) { EndRound(loser.Side() == CarAttribute::Enemy); }

bool ArenaBattleScene::StrikesBack(const BattleCar& enemy) const {
    // At Middle, an enemy with life 3 and attackCount 0 qualifies; life 4 or an attackCount of 1
    // does not, and at Low nothing does.
    return (difficulty == Difficulty::Middle || difficulty == Difficulty::High) && enemy.life <= 3 &&
           enemy.attackCount == 0;
}

// --------------------------------------------------------------------------
// The end of a round

void ArenaBattleScene::EndRound(bool playerWon) {
    if (battleState != BattleState::Underway || roundsPlayed >= kRounds) {
        // Only a round under way can end; a second call would count a round never fought.
        Log::Warningf("ArenaBattleScene: a round end outside a round (round {} of {}) is ignored", roundsPlayed,
                      kRounds);
        return;
    }
    // Leaving Underway comes first: if the other car is beaten while this round is closing, the
    // guard above turns that call away and the round counts once.
    battleState = BattleState::Pause;
    if (BattleCar* enemy = enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
    if (ArenaQuiz* quiz = arenaQuiz.Get()) quiz->HoldAnswers();
    // Round() reports this number, so raising it also marks waiting routines of the finished round
    // as out of date.
    ++roundsPlayed;
    Log::Infof("ArenaBattleScene: round {} of {} {} against {}", roundsPlayed, kRounds, playerWon ? "won" : "lost",
               enemyCarName);
    if (playerWon) {
        ++roundsWon;
        if (SparePartReward* reward = sparePartReward.Get()) StartRoutine(reward->CollectPart());
    }
    if (roundsPlayed >= kRounds) {
        StartRoutine(StartMatchEnd());
        return;
    }
    StartRoutine(StartNextRound());
    // roundsPlayed is already raised here: after the first round it is 1 and the event ends in 2,
    // following the 1 logged by the opening.
    AnalyticsLog::LogEvent(sceneName + "对战_" + std::to_string(roundsPlayed + 1));
}

Routine ArenaBattleScene::StartNextRound() { return NextRoundSteps(Ref<ArenaBattleScene>(this)); }

Routine ArenaBattleScene::NextRoundSteps(Ref<ArenaBattleScene> self) {
    co_await WaitForSeconds(3.0f);
    ArenaBattleScene* s = self.Get();
    if (!s) co_return;
    if (TweenPosition* banner = s->roundTween.Get()) {
        banner->ResetToBeginning();
        banner->PlayForward();
    }
    if (BattleCamera* camera = s->battleCamera.Get()) camera->following = false;
    co_await WaitForSeconds(0.25f);
    if (!(s = self.Get())) co_return;
    // Both drivers leave their seats before RemoveCars: playerDriver is not drawn anew for the
    // next round, and the enemy's driver may be picked again once the pool is used up.
    Unseat(s->playerDriver.Get());
    Unseat(s->enemyDriver.Get());
    s->RemoveCars();
    co_await WaitForEndOfFrame();
    if (!(s = self.Get())) co_return;
    // The level follows rounds won, not rounds played: a won and then a lost round gives Middle
    // for the third. Without a win neither branch runs and the level stays Low.
    if (s->roundsWon == 1)
        s->CurrentDifficulty(Difficulty::Middle);
    else if (s->roundsWon == 2)
        s->CurrentDifficulty(Difficulty::High);
    s->enemyDriver = s->PickOpponentDriver(s->usedDrivers);
    s->enemyCarName = s->PickOpponentCarName(s->usedCarNames);
    s->LoadCars(s->playerCarName, s->enemyCarName, true);
    s->usedCarNames.push_back(s->enemyCarName);
    s->usedDrivers.push_back(s->enemyDriver);
    co_await WaitForCars(self, kPickerScene);
    if (!(s = self.Get()) || !s->playerCar || !s->enemyCar) co_return;
    s->StartBattle();
    if (s->BannerPassing()) {
        // The new cars roll in under the banner, but it covers the board
        // while it sweeps: the computer's timer and the next question wait
        // until it has passed, so that neither side can act before the child
        // can see the cards.
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
        // The round number is taken before the wait and compared after it, because the round may
        // end under the banner; without the check the computer's timer would start for a battle
        // already over.
        const int round = s->Round();
        co_await WaitForBanner(self);
        if (!(s = self.Get()) || s->battleState != BattleState::Underway || s->Round() != round) co_return;
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(true, s->currentNpcInterval);
        s->questionStartTime = Time::time();
    }
    if (ArenaQuiz* quiz = s->arenaQuiz.Get()) s->StartRoutine(quiz->NextQuestion());
}

bool ArenaBattleScene::BannerPassing() const {
    const TweenPosition* banner = roundTween.Get();
    // A missing banner counts as passed, so a scene without one goes straight on to the question.
    return banner && banner->isActiveAndEnabled();
}

Routine ArenaBattleScene::WaitForBanner(Ref<ArenaBattleScene> self) {
    const ArenaBattleScene* s = self.Get();
    if (!s || !s->BannerPassing()) co_return;
    // A banner that never ends by itself (a looping one) is given one sweep.
    const TweenPosition* banner = s->roundTween.Get();
    // A delay of 0 and a duration of 2.2 give a bound of 2.7 seconds; a negative sum is raised to
    // 0 first, leaving 0.5.
    const float bound = std::max(banner->delay + banner->duration, 0.0f) + 0.5f;
    const float since = Time::time();
    while ((s = self.Get()) && s->BannerPassing() && Time::time() - since < bound) co_await WaitForEndOfFrame();
}

// --------------------------------------------------------------------------
// The match end

int ArenaBattleScene::SaturatingAdd(int a, int b) {
    // Widened before adding, since int overflow is undefined in C++: 2147483647 plus 1 becomes
    // 2147483648 here and is clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

const char* ArenaBattleScene::ResultClip(BattleState result, int won) {
    if (result == BattleState::Victory) return won >= 3 ? "huanhu" : "kaixin";
    if (result == BattleState::Defeated) return won == 1 ? "shangxin2" : "weiqu";
    return "idle";
}

Routine ArenaBattleScene::StartMatchEnd() {
    return BattleResult(roundsWon >= 2 ? BattleState::Victory : BattleState::Defeated, kMatchEndLead);
}

ArenaBattleScene::ResultShow ArenaBattleScene::StoreResult(int matchAccuracy) {
    // The new totals are worked out before anything is written, and the overall accuracy comes
    // from them: 40 right of 50 stored and 8 of 10 in this match make 48 of 60, or 80%.
    const int totalRight = SaveData::AddToCount(SaveData::FreedomRightTopicCount(), rightAnswerCount);
    const int totalAnswered = SaveData::AddToCount(SaveData::FreedomAllTopicCount(), answerCount);
    const int matchNumber = SaveData::AddToCount(SaveData::FreedomPKNumber(), 1);
    // A stored right count above the answered one still shows at most 100%.
    overallAccuracy_ = Accuracy(std::min(totalRight, totalAnswered), totalAnswered);
    // The match's statistics: all or none.
    PreferenceStore::Group together;
    SaveData::FreedomAllTopicCount(totalAnswered);
    SaveData::FreedomRightTopicCount(totalRight);
    SaveData::FreedomAllAccuracy(overallAccuracy_);
    SaveData::FreedomPKNumber(matchNumber);
    // The raised match count serves as the key: with a stored count of 4, this match is filed
    // under 5.
    SaveData::SetFreedomOnceAccuracy(matchNumber, matchAccuracy);
    // A victory's stars are its rounds won; a defeat has one.
    int stars = 0;
    if (battleState == BattleState::Victory) stars = roundsWon;
    else if (battleState == BattleState::Defeated) stars = 1;
    return {stars, ResultClip(battleState, roundsWon)};
}

void ArenaBattleScene::ShowMoreFigures() {
    if (TextMesh* wins = winCountText.Get()) wins->SetText(std::to_string(roundsWon));
    // overallAccuracy_ is filled by StoreResult, so this has to run after it; earlier it would
    // show 0%.
    if (TextMesh* overall = overallAccuracyText.Get()) overall->SetText(std::to_string(overallAccuracy_) + "%");
}

// --------------------------------------------------------------------------
// Leaving

void ArenaBattleScene::LeftByPress() { AnalyticsLog::LogEvent("退出_" + sceneName); }

void ArenaBattleScene::LeaveBattle() {
    BattleScene::LeaveBattle();
    SparePartReward* reward = sparePartReward.Get();
    // A full bar puts off the way back to the picker: this branch returns without calling LeaveFor
    // and hands control to DropGiftBox.
    if (reward && reward->isFull) {
        // The results have been read: the box falls onto a clear screen
        // rather than onto the panel's rows.
        if (GameObject* panel = resultPanel.Get()) panel->SetActive(false);
        StartRoutine(reward->DropGiftBox());
        return;
    }
    LeaveFor(kPickerScene);
}

}  // namespace dm
