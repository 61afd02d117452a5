/*
 * Carries a battle from loading to leaving. LoadCars starts a chain of callbacks, the player's car
 * first and the enemy's from its arrival, while WaitForCars polls for both cars or a recorded
 * failure. StartBattle then opens the fight, AnswerSteps turns answers into attacks and retimes
 * the enemy, and ResultSteps closes it and arms the leave. battleState is the shared gate: once it
 * is no longer Underway, answers have no effect. The routines are static and hold a Ref, because
 * the scene can go during a wait; they look it up again before using it.
 */
#include "game/battle/BattleScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrPrefab.h"
#include "game/app/SoundPlayer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/LoadWhenFree.h"
#include "game/flow/SceneFader.h"
#include "game/quiz/QuizBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace dm {

namespace {

// A label the scene leaves unset is skipped, so a result panel need not have them all.
void SetText(const Ref<TextMesh>& text, const std::string& value) {
    if (TextMesh* t = text.Get()) t->SetText(value);
}

}  // namespace

void BattleScene::Describe(Reflect<BattleScene>& r) {
    r.Base<QuizScene>();
    r.Field("gameMode", &BattleScene::gameMode);
    r.Field("battleCamera", &BattleScene::battleCamera);
    r.Field("musicPlayer", &BattleScene::musicPlayer);
    r.Field("lifeCount", &BattleScene::lifeCount);
    r.Field("attackPush", &BattleScene::attackPush);
    r.Field("playerCar", &BattleScene::playerCar);
    r.Field("enemyCar", &BattleScene::enemyCar);
    r.Field("playerDriver", &BattleScene::playerDriver);
    r.Field("enemyDriverChoices", &BattleScene::enemyDriverChoices);
    r.Field("resultPanel", &BattleScene::resultPanel);
    r.Field("victoryObjects", &BattleScene::victoryObjects);
    r.Field("defeatObjects", &BattleScene::defeatObjects);
    r.Field("resultStars", &BattleScene::resultStars);
    r.Field("resultDinosaur", &BattleScene::resultDinosaur);
    r.Field("scoreText", &BattleScene::scoreText);
    r.Field("answerCountText", &BattleScene::answerCountText);
    r.Field("accuracyText", &BattleScene::accuracyText);
    r.Field("durationText", &BattleScene::durationText);
    // Registered under the same constant that Invoke and CancelInvoke use, since the timed leave
    // finds the method by name.
    r.Method(kLeaveBattle, &BattleScene::LeaveBattle);
}

void BattleScene::Awake() { MgrScene::Awake(); }

// Sets only the presets. A running enemy timer keeps its interval: npcAttackInterval is copied at
// the next StartBattle, while npcIntervalRange already bounds the next right answer.
void BattleScene::CurrentDifficulty(Difficulty value) {
    difficulty = value;
    switch (value) {
        case Difficulty::High:
            npcAttackInterval = 10.0f;
            npcIntervalRange = {5.0f, 15.0f};
            break;
        case Difficulty::Middle:
            npcAttackInterval = 15.0f;
            npcIntervalRange = {5.0f, 20.0f};
            break;
        case Difficulty::Low:
            npcAttackInterval = 20.0f;
            npcIntervalRange = {5.0f, 30.0f};
            break;
    }
}

// Draws again until the name differs from the player's. A playerName outside the drawn set, such
// as an empty one, accepts the first draw.
std::string BattleScene::PickEnemyCarName(const std::string& playerName) const {
    for (;;) {
        std::string name = "machinecar_" + std::to_string(Random::Range(1, 21));
        if (name != playerName) return name;
    }
}

void BattleScene::LoadCars(const std::string& playerName, const std::string& enemyName, bool skipFade) {
    if (BattleCar* player = playerCar.Get()) {
        player->InitCar(this, playerDriver.Get(), CarAttribute::Player, lifeCount);
        if (BattleCar* enemy = enemyCar.Get()) enemy->InitCar(this, enemyDriver.Get(), CarAttribute::Enemy, lifeCount);
        return;
    }
    // Clears an earlier attempt's reason, which would make WaitForCars give up at once.
    carLoadFailure_.clear();
    SpawnCar(playerName, true, enemyName, skipFade);
}

// Logs every failure but keeps only the first reason, until LoadCars clears it.
void BattleScene::FailLoad(std::string why) {
    Log::Error(why);
    if (carLoadFailure_.empty()) carLoadFailure_ = std::move(why);
}

// True means only that failure is not certain yet. The callback may already have run inside the
// call and recorded a failure of its own, so carLoadFailure() is what tells.
bool BattleScene::SpawnCar(const std::string& name, bool player, const std::string& enemyName, bool skipFade) {
    MgrPrefab* prefabs = App::GetMgrPrefab();
    if (!prefabs) {
        FailLoad("BattleScene: no hub to make the car '" + name + "' with");
        return false;
    }
    // Shared with the callback, which may run after this function has returned; a plain local
    // captured by reference would dangle by then.
    auto arrived = std::make_shared<bool>(false);
    Ref<BattleScene> self(this);
    prefabs->SpawnPrefab(
        nullptr, name,
        [self, arrived, player, enemyName, skipFade](GameObject* go) {
            *arrived = true;
            // The scene may have gone while the template loaded. Nobody would take the new car
            // then, so it is destroyed.
            BattleScene* battle = self.Get();
            if (!battle) {
                Destroy(go);
                return;
            }
            if (player)
                battle->OnPlayerCarLoaded(go, enemyName, skipFade);
            else
                battle->OnEnemyCarLoaded(go, skipFade);
        },
        LoadSource::Auto);
    // From the resources a template arrives within the call or not at all.
    const App* app = App::Instance();
    // Only this mode allows a verdict right after the call. In any other mode the car may still
    // come later, and the time limit in WaitForCars covers one that does not.
    if (!*arrived && app && app->resourceMode() == ResourceMode::Resource) {
        FailLoad("BattleScene: the car template '" + name + "' could not be made (is there a Prefabs/" + name + "?)");
        return false;
    }
    return true;
}

// Returns the car, or null with the failure recorded. An object without a BattleCar is destroyed,
// so that it does not stay behind in the scene; a null object ends in the same failure.
BattleCar* BattleScene::TakeCar(GameObject* go, const std::string& name) {
    BattleCar* car = go ? go->GetComponent<BattleCar>() : nullptr;
    if (car) return car;
    if (go) Destroy(go);
    FailLoad("BattleScene: the car template '" + name + "' has no BattleCar");
    return nullptr;
}

// The enemy's car is requested only from here, so a failed player car ends the chain. The name
// passed to TakeCar serves the error message alone.
void BattleScene::OnPlayerCarLoaded(GameObject* go, const std::string& enemyName, bool skipFade) {
    BattleCar* car = TakeCar(go, playerCarName.empty() ? std::string("(player car)") : playerCarName);
    if (!car) return;
    playerCar = car;
    car->InitCar(this, playerDriver.Get(), CarAttribute::Player, lifeCount);
    SpawnCar(enemyName, false, std::string(), skipFade);
}

void BattleScene::OnEnemyCarLoaded(GameObject* go, bool skipFade) {
    BattleCar* car = TakeCar(go, enemyCarName.empty() ? std::string("(enemy car)") : enemyCarName);
    if (!car) return;
    enemyCar = car;
    // enemyDriver is read when the car arrives, not when LoadCars is called, so it has to be
    // chosen by then.
    car->InitCar(this, enemyDriver.Get(), CarAttribute::Enemy, lifeCount);
    // The player's car already stands at this point, so the fade reveals both.
    if (!skipFade) SceneFader::FadeFromWhite();
}

// Call it once both cars are there: a missing one is skipped, and its opponent enters with a null
// enemy. Resetting lastAnswerRight makes the first right answer reach AddCombo as one that follows
// no right answer.
void BattleScene::StartBattle() {
    BattleCar* player = playerCar.Get();
    BattleCar* enemy = enemyCar.Get();
    if (BattleCamera* cam = battleCamera.Get(); cam && player && enemy) cam->FollowCars(player->transform(), enemy->transform());
    if (player) player->EnterBattle(enemy);
    if (enemy) enemy->EnterBattle(player);
    currentNpcInterval = npcAttackInterval;
    if (enemy) enemy->SetNPCAttacking(true, currentNpcInterval);
    battleState = BattleState::Underway;
    questionStartTime = Time::time();
    lastAnswerRight = false;
}

glm::vec3 BattleScene::BattleCenter() const {
    const BattleCar* player = playerCar.Get();
    const BattleCar* enemy = enemyCar.Get();
    // With a car missing the centre is the origin. With both, cars at x = -4 and x = 10 give x =
    // 3.
    if (!player || !enemy) return glm::vec3(0.0f);
    return glm::vec3((player->transform()->position().x + enemy->transform()->position().x) * 0.5f, 0.0f, 0.0f);
}

// --------------------------------------------------------------------------
// The result figures

int BattleScene::RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Works in whole thousandths, cut off and not rounded, before the one rounding to percent: 2 of 3
// gives 666, then 66.6, then 67. The 64-bit product keeps a large count from overflowing.
int BattleScene::Accuracy(int right, int all) {
    if (all <= 0) return 0;
    const int perMille = static_cast<int>(static_cast<long long>(right) * 1000 / all);
    // std::nearbyint follows the current rounding mode, by default half to even, so 7 of 8 gives
    // 87.5 and then 88.
    return RoundHalfEven(static_cast<float>(perMille) * 0.1f);
}

// Any state but Victory starts from 50. An accuracy of 67 adds 26.8, rounded to 27, which makes 87
// after a victory and 77 otherwise.
int BattleScene::Score(BattleState result, int accuracy) {
    const int bonus = RoundHalfEven(static_cast<float>(accuracy * 40) * 0.01f);
    return (result == BattleState::Victory ? 60 : 50) + bonus;
}

// Fractions are dropped, not rounded, and seconds get no leading zero: 59.9 gives "0m59s" and 65
// gives "1m5s".
std::string BattleScene::DurationText(float seconds) {
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
    return std::to_string(minutes) + "m" + std::to_string(rest) + "s";
}

std::string BattleScene::KindName() const {
    const TypeInfo* info = typeInfo();
    return info ? info->name : std::string("BattleScene");
}

// --------------------------------------------------------------------------
// Waiting for the cars

Routine BattleScene::WaitForCars(Ref<BattleScene> self, std::string backScene) {
    co_await WaitForEndOfFrame();
    const float since = Time::time();
    for (;;) {
        BattleScene* s = self.Get();
        if (!s) co_return;
        // Tested before the failure and the time limit, so two standing cars win even in the last
        // frame. The routine returns no verdict, which is why the caller has to look at the cars
        // itself.
        if (s->playerCar && s->enemyCar) co_return;
        if (!s->carLoadFailure().empty() || Time::time() - since > kCarWaitSeconds) {
            // FailLoad has already logged the reason for a recorded failure, so only a timeout
            // names the cars here.
            if (s->carLoadFailure().empty())
                Log::Errorf("{}: the cars '{}' and '{}' did not arrive within {} s; back to \"{}\"", s->KindName(),
                            s->playerCarName, s->enemyCarName, kCarWaitSeconds, backScene);
            else
                Log::Errorf("{}: without both cars there is no battle; back to \"{}\"", s->KindName(), backScene);
            s->GiveUp(backScene);
            co_return;
        }
        co_await WaitForEndOfFrame();
    }
}

void BattleScene::GiveUp(const std::string& backScene) {
    startFailed_ = true;
    // Leaving Underway makes AnswerSteps refuse new answers and drop one that is still waiting.
    battleState = BattleState::Pause;
    if (QuizBase* board = Board()) board->HoldAnswers();
    LeaveFor(backScene);
}

// --------------------------------------------------------------------------
// One answer

Routine BattleScene::AnswerResult(bool right) { return AnswerSteps(Ref<BattleScene>(this), right); }

Routine BattleScene::AnswerSteps(Ref<BattleScene> self, bool right) {
    BattleScene* s = self.Get();
    // An answer that arrives after the end counts for nothing and attacks no one.
    if (!s || s->battleState != BattleState::Underway) co_return;
    // The round it belongs to: a round that ends during the wait below
    // leaves the next question and the enemy's timer to the next round.
    const int round = s->Round();
    // Counted before the wait, so the answer stays in the statistics even if the round or the
    // battle ends meanwhile.
    ++s->answerCount;
    float wait = 1.2f;
    if (right) {
        ++s->rightAnswerCount;
        bool strong = false;
        if (BattleCar* player = s->playerCar.Get()) {
            // lastAnswerRight still describes the previous answer here, as it is updated only
            // after the wait.
            strong = player->AddCombo(s->lastAnswerRight);
            player->Attack(strong);
        }
        wait = strong ? 4.0f : 2.0f;
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
        // A wrong answer neither restarts this clock nor stops the enemy's timer, so the time of
        // the next right answer includes the questions missed before it.
        s->lastAnswerTime = Time::time() - s->questionStartTime;
    }
    co_await WaitForSeconds(wait);
    // The pointer from before the wait may be stale, so it is fetched again before the state and
    // round are compared.
    if (!(s = self.Get()) || s->battleState != BattleState::Underway || s->Round() != round) co_return;
    s->lastAnswerRight = right;
    if (QuizBase* board = s->Board()) s->StartRoutine(board->NextQuestion());
    if (right) {
        // The enemy adapts to the player's pace. On Low, an interval of 20 and an answer after 4 s
        // give 12; on High, 10 and 30 s give 20, which is cut to 15.
        s->currentNpcInterval = std::clamp((s->currentNpcInterval + s->lastAnswerTime) * 0.5f, s->npcIntervalRange.x,
                                           s->npcIntervalRange.y);
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(true, s->currentNpcInterval);
        s->questionStartTime = Time::time();
    }
}

// --------------------------------------------------------------------------
// The result stage

Routine BattleScene::BattleResult(BattleState result, float lead) {
    return ResultSteps(Ref<BattleScene>(this), result, lead);
}

Routine BattleScene::ResultSteps(Ref<BattleScene> self, BattleState result, float lead) {
    BattleScene* s = self.Get();
    if (!s) co_return;
    // From here the battle leaves by itself: the back key asks nothing more.
    BackKeyHandler::StandDown();
    // Set before the first wait, so that an answer still playing out stops at its own check and
    // brings up no further question.
    s->battleState = result;
    if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
    if (lead > 0.0f) {
        co_await WaitForSeconds(lead);
        if (!(s = self.Get())) co_return;
    }
    // Started, not awaited: the board goes out while the 0.5 s below runs.
    if (QuizBase* board = s->Board()) s->StartRoutine(board->HideQuestion());
    // Taken after the lead, which therefore counts as battle time, but before the waits of the
    // result stage.
    s->battleDuration = Time::time() - s->battleStartTime;
    co_await WaitForSeconds(0.5f);
    if (!(s = self.Get())) co_return;

    const int accuracy = Accuracy(s->rightAnswerCount, s->answerCount);
    const ResultShow show = s->StoreResult(accuracy);
    // The beaten driver's parachute would hang over the panel's top edge.
    for (const Ref<DriverDinosaur>& driver : {s->playerDriver, s->enemyDriver})
        if (DriverDinosaur* d = driver.Get()) d->FloatAway();
    // Objects appear only for Victory or Defeated, whereas music and voice treat every state but
    // Victory as a loss.
    const bool victory = s->battleState == BattleState::Victory;
    if (victory || s->battleState == BattleState::Defeated)
        for (const Ref<GameObject>& o : victory ? s->victoryObjects : s->defeatObjects)
            if (GameObject* go = o.Get()) go->SetActive(true);
    const int score = Score(s->battleState, accuracy);
    const std::string music = victory ? "win_music" : "lose_music";
    const std::string voice = victory ? "player_happy" : "player_cry";
    co_await WaitForSeconds(2.0f);
    if (!(s = self.Get())) co_return;

    // The figures are filled in before ShowResultPanel activates the panel, so it never comes up
    // with old text.
    SetText(s->scoreText, std::to_string(score));
    SetText(s->answerCountText, std::to_string(s->answerCount));
    SetText(s->accuracyText, std::to_string(accuracy) + "%");
    SetText(s->durationText, DurationText(s->battleDuration));
    s->ShowMoreFigures();
    s->ShowResultPanel(music, show.clip);
    co_await WaitForSeconds(1.5f);
    if (!self) co_return;

    // Awaited, so the leave is armed only after the last star's pause; three stars take 0.9 s, and
    // the timed leave follows kLeaveDelay later.
    co_await AwardStars(self, voice, show.stars);
    if (!(s = self.Get())) co_return;
    s->leaveArmed = true;
    s->Invoke(kLeaveBattle, kLeaveDelay);
}

void BattleScene::ShowResultPanel(const std::string& music, const std::string& clip) {
    if (GameObject* panel = resultPanel.Get()) panel->SetActive(true);
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(music, false, 1.0f, 1.0f);
    if (SoundPlayer* player = musicPlayer.Get())
        if (AudioSource* background = player->PlayClip()) background->SetVolume(0.2f);
    if (SkeletonAnimation* dinosaur = resultDinosaur.Get()) dinosaur->SetAnimation(0, clip, true);
}

// The voice plays even for zero stars. The strings and Ref are taken by value because the routine
// outlives the call that starts it.
Routine BattleScene::AwardStars(Ref<BattleScene> self, std::string voice, int stars) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(voice, false, 1.0f, 1.0f);
    for (int i = 0; i < stars; ++i) {
        BattleScene* s = self.Get();
        if (!s) co_return;
        // A count above the number of star objects lights nothing extra, but still plays the sound
        // and waits.
        if (i < static_cast<int>(s->resultStars.size()))
            if (TweenScale* star = s->resultStars[static_cast<std::size_t>(i)].Get()) star->SetEnabled(true);
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("star", 1.0f, 1.0f);
        co_await WaitForSeconds(0.3f);
    }
}

// --------------------------------------------------------------------------
// Leaving

void BattleScene::LeaveFor(const std::string& sceneName) {
    // Done before the routine starts, so the back key is already out of play while the load waits
    // its turn.
    BackKeyHandler::StandDown();
    StartRoutine(LoadWhenFree(sceneName));
}

void BattleScene::OnGUI() {
    // Both overlay passes of a frame come here: the flag lets one press through.
    if (!leaveArmed || !Input::anyPressDown()) return;
    // The timed call is still pending; left in place, it could run LeaveBattle a second time.
    CancelInvoke(kLeaveBattle);
    LeftByPress();
    LeaveBattle();
}

// The base only disarms the press and goes nowhere; an override supplies the destination. It must
// clear leaveArmed too, or a second overlay pass could leave again.
void BattleScene::LeaveBattle() { leaveArmed = false; }

}  // namespace dm
