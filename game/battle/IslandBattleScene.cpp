#include "game/battle/IslandBattleScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/app/SoundPlayer.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/quiz/BoxLevelQuiz.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

void SetText(const Ref<TextMesh>& text, const std::string& value) {
    if (TextMesh* t = text.Get()) t->SetText(value);
}

}  // namespace

void IslandBattleScene::Describe(Reflect<IslandBattleScene>& r) {
    r.Base<BattleScene>();
    r.Field("boxLevelQuiz", &IslandBattleScene::boxLevelQuiz);
    r.Field("sceneTheme", &IslandBattleScene::sceneTheme);
    r.Method(kExitBattle, &IslandBattleScene::ExitBattle);
}

void IslandBattleScene::Awake() {
    BattleScene::Awake();
    startCarName_ = SaveData::battlePlayerCar;
    handedOver_ = !startCarName_.empty();
    if (handedOver_) {
        battleTheme = SaveData::BoxSceneTheme();
        battleLevel = SaveData::BoxThemeLevel();
    } else {
        // Started without the island map's hand-over: play the island's
        // first battle with the first car. The progress store keeps the
        // level the map stored last: the box levels read it, and a battle
        // level there would send them after a level file that no box level has.
        battleTheme = std::clamp(sceneTheme, 1, SaveData::kThemeCount);
        battleLevel = kDefaultLevel;
        startCarName_ = kDefaultCar;
        Log::Infof("IslandBattleScene: no car handed over by the island map; playing level {} with {}",
                   BoxLevelQuiz::LevelKey(battleTheme, battleLevel), startCarName_);
    }
    // The board asks what this battle's level asks (it reads the key when it starts).
    if (BoxLevelQuiz* quiz = boxLevelQuiz.Get()) quiz->levelKey = BoxLevelQuiz::LevelKey(battleTheme, battleLevel);
}

void IslandBattleScene::Start() { StartRoutine(StartSteps(Ref<IslandBattleScene>(this))); }

int IslandBattleScene::StoredTheme() const {
    return handedOver_ ? SaveData::BoxSceneTheme() : std::clamp(battleTheme, 1, SaveData::kThemeCount);
}

int IslandBattleScene::StoredLevel() const {
    return handedOver_ ? SaveData::BoxThemeLevel() : std::clamp(battleLevel, 1, SaveData::kLevelsPerTheme);
}

std::string IslandBattleScene::EventName(const char* prefix) const {
    return prefix + std::to_string(StoredTheme()) + "_对战关卡_" + std::to_string(StoredLevel());
}

Routine IslandBattleScene::StartSteps(Ref<IslandBattleScene> self) {
    IslandBattleScene* s = self.Get();
    if (!s) co_return;
    const std::string key = BoxLevelQuiz::LevelKey(s->battleTheme, s->battleLevel);
    if (BoxLevelQuiz::QuestionsOf(key).kind == BoxLevelQuiz::Kind::None) {
        Log::Errorf("IslandBattleScene: level {} is not a battle level (it has no kind of question); back to the map",
                    key);
        s->GiveUp();
        co_return;
    }
    s->CurrentDifficulty(Difficulty::Low);
    if (s->enemyDriverChoices.empty())
        Log::Error("IslandBattleScene: no enemy drivers to choose from; the enemy car drives without one");
    else
        s->enemyDriver = s->enemyDriverChoices[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(s->enemyDriverChoices.size())))];
    s->playerCarName = s->startCarName_;
    s->enemyCarName = s->PickEnemyCarName(s->playerCarName);
    s->LoadCars(s->playerCarName, s->enemyCarName, false);
    co_await WaitForEndOfFrame();
    const float waitFrom = Time::time();
    for (;;) {
        if (!(s = self.Get())) co_return;
        if (s->playerCar && s->enemyCar) break;
        if (!s->carLoadFailure().empty() || Time::time() - waitFrom > kCarWaitSeconds) {
            if (s->carLoadFailure().empty())
                Log::Errorf("IslandBattleScene: the cars '{}' and '{}' did not arrive within {} s; back to the map",
                            s->playerCarName, s->enemyCarName, kCarWaitSeconds);
            else
                Log::Error("IslandBattleScene: without both cars there is no battle; back to the map");
            s->GiveUp();
            co_return;
        }
        co_await WaitForEndOfFrame();
    }
    s->StartBattle();
    if (BoxLevelQuiz* quiz = s->boxLevelQuiz.Get()) s->StartRoutine(quiz->ShowQuestion());
    else Log::Error("IslandBattleScene: no question board; the battle runs on the enemy's attacks alone");
    s->battleStartTime = Time::time();
    AnalyticsLog::LogEvent(s->EventName("进入岛屿_"));
}

Routine IslandBattleScene::AnswerResult(bool right) { return AnswerSteps(Ref<IslandBattleScene>(this), right); }

Routine IslandBattleScene::AnswerSteps(Ref<IslandBattleScene> self, bool right) {
    IslandBattleScene* s = self.Get();
    // An answer that arrives after the end counts for nothing and attacks no one.
    if (!s || s->battleState != BattleState::Underway) co_return;
    ++s->answerCount;
    float wait = 1.2f;
    if (right) {
        ++s->rightAnswerCount;
        bool strong = false;
        if (BattleCar* player = s->playerCar.Get()) {
            strong = player->AddCombo(s->lastAnswerRight);
            player->Attack(strong);
        }
        wait = strong ? 4.0f : 2.0f;
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
        s->lastAnswerTime = Time::time() - s->questionStartTime;
    }
    co_await WaitForSeconds(wait);
    if (!(s = self.Get()) || s->battleState != BattleState::Underway) co_return;
    s->lastAnswerRight = right;
    if (BoxLevelQuiz* quiz = s->boxLevelQuiz.Get()) s->StartRoutine(quiz->NextQuestion());
    if (right) {
        s->currentNpcInterval = std::clamp((s->currentNpcInterval + s->lastAnswerTime) * 0.5f, s->npcIntervalRange.x,
                                           s->npcIntervalRange.y);
        if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(true, s->currentNpcInterval);
        s->questionStartTime = Time::time();
    }
}

// --------------------------------------------------------------------------
// The result stage

int IslandBattleScene::StarCount(BattleState result, int accuracy) {
    const bool good = accuracy >= 50;
    if (result == BattleState::Victory) return good ? 3 : 2;
    return good ? 2 : 1;
}

const char* IslandBattleScene::DinosaurClip(BattleState result, int accuracy) {
    const bool good = accuracy >= 50;
    if (result == BattleState::Victory) return good ? "huanhu" : "kaixin";
    return good ? "shangxin2" : "weiqu";
}

Routine IslandBattleScene::BattleResult(BattleState result) {
    return ResultSteps(Ref<IslandBattleScene>(this), result);
}

Routine IslandBattleScene::ResultSteps(Ref<IslandBattleScene> self, BattleState result) {
    IslandBattleScene* s = self.Get();
    if (!s) co_return;
    s->battleState = result;
    if (BattleCar* enemy = s->enemyCar.Get()) enemy->SetNPCAttacking(false, 0.0f);
    if (BoxLevelQuiz* quiz = s->boxLevelQuiz.Get()) s->StartRoutine(quiz->HideQuestion());
    s->battleDuration = Time::time() - s->battleStartTime;
    co_await WaitForSeconds(0.5f);
    if (!(s = self.Get())) co_return;

    int accuracy = 0;
    if (s->answerCount != 0) accuracy = Accuracy(s->rightAnswerCount, s->answerCount);
    const int theme = s->StoredTheme();
    SaveData::SetBasicAllTopicCount(theme, SaveData::GetBasicAllTopicCount(theme) + s->answerCount);
    SaveData::SetBasicRightTopicCount(theme, SaveData::GetBasicRightTopicCount(theme) + s->rightAnswerCount);
    const std::string detail = BoxLevelQuiz::LevelKey(theme, s->StoredLevel());
    SaveData::SetBasicDetailAllTopicCount(detail, SaveData::GetBasicDetailAllTopicCount(detail) + s->answerCount);
    SaveData::SetBasicDetailRightTopicCount(detail,
                                            SaveData::GetBasicDetailRightTopicCount(detail) + s->rightAnswerCount);
    SaveData::SetBasicBoolIsPlay(theme, true);

    const bool victory = s->battleState == BattleState::Victory;
    for (const Ref<GameObject>& o : victory ? s->victoryObjects : s->defeatObjects)
        if (GameObject* go = o.Get()) go->SetActive(true);
    const BattleState outcome = victory ? BattleState::Victory : BattleState::Defeated;
    const int score = Score(outcome, accuracy);
    const int stars = StarCount(outcome, accuracy);
    const std::string music = victory ? "win_music" : "lose_music";
    const std::string voice = victory ? "player_happy" : "player_cry";
    const std::string clip = DinosaurClip(outcome, accuracy);
    co_await WaitForSeconds(2.0f);
    if (!(s = self.Get())) co_return;

    SetText(s->scoreText, std::to_string(score));
    SetText(s->answerCountText, std::to_string(s->answerCount));
    SetText(s->accuracyText, std::to_string(accuracy) + "%");
    SetText(s->durationText, DurationText(s->battleDuration));
    s->ShowResultPanel(music, clip);
    co_await WaitForSeconds(1.5f);
    if (!self) co_return;

    co_await AwardStars(Ref<BattleScene>(self.Get()), voice, stars);
    if (!(s = self.Get())) co_return;
    s->exitArmed = true;
    s->Invoke(kExitBattle, kExitDelay);
}

// --------------------------------------------------------------------------
// Leaving

void IslandBattleScene::OnGUI() {
    if (!exitArmed) return;
    if (!Input::anyPressDown()) return;
    CancelInvoke(kExitBattle);
    ExitBattle();
}

void IslandBattleScene::ExitBattle() {
    AnalyticsLog::LogEvent(EventName("退出岛屿_"));
    exitArmed = false;
    if (MgrLevel* level = App::GetMgrLevel()) level->LoadScene(kMapScene, 0.0f, LoadMode::LoadingCacheStreamFadeAsync);
}

void IslandBattleScene::GiveUp() {
    startFailed_ = true;
    LeaveFor(kMapScene);
}

}  // namespace dm
