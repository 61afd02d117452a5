/*
 * Runs an island battle from the choice of its level to the storing of its statistics. Awake
 * settles theme, level and car name and gives the board its key; Start then launches StartSteps,
 * which loads both cars, waits for them and begins the fight. The battle base calls back through
 * the overrides for hits, defeats and the result. handedOver_, fixed in Awake, decides for the
 * rest of the battle whether the level is read from SaveData or from this scene's own fields.
 */
#include "game/battle/IslandBattleScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/quiz/BoxLevelQuiz.h"

#include <algorithm>

namespace dm {

void IslandBattleScene::Describe(Reflect<IslandBattleScene>& r) {
    r.Base<BattleScene>();
    r.Field("boxLevelQuiz", &IslandBattleScene::boxLevelQuiz);
    r.Field("sceneTheme", &IslandBattleScene::sceneTheme);
}

void IslandBattleScene::Awake() {
    BattleScene::Awake();
    startCarName_ = SaveData::battlePlayerCar;
    // The car's name is the only sign of a hand-over that is tested; the stored theme and level
    // are not looked at without it.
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

void IslandBattleScene::Start() {
    // Names MgrScene's Start outright, whereas Awake goes through BattleScene: a Start written in
    // BattleScene would not run for this scene.
    MgrScene::Start();
    StartRoutine(StartSteps(Ref<IslandBattleScene>(this)));
}

int IslandBattleScene::StoredTheme() const {
    // After a hand-over this is read from the store at each call, not from battleTheme. On a
    // direct start the public field is clamped, so a value set out of range still gives a theme
    // that exists.
    return handedOver_ ? SaveData::BoxSceneTheme() : std::clamp(battleTheme, 1, SaveData::kThemeCount);
}

int IslandBattleScene::StoredLevel() const {
    return handedOver_ ? SaveData::BattleLevelToPlay() : std::clamp(battleLevel, 1, SaveData::kLevelsPerTheme);
}

std::string IslandBattleScene::EventName(const char* prefix) const {
    // For the prefix "进入岛屿_", theme 1 and level 5 the name is "进入岛屿_1_对战关卡_5". Entering and
    // leaving share this pattern and differ only in the prefix.
    return prefix + std::to_string(StoredTheme()) + "_对战关卡_" + std::to_string(StoredLevel());
}

// Static and holding the scene by Ref, so that it can tell after the wait whether the scene is
// still there.
Routine IslandBattleScene::StartSteps(Ref<IslandBattleScene> self) {
    IslandBattleScene* s = self.Get();
    if (!s) co_return;
    const std::string key = BoxLevelQuiz::LevelKey(s->battleTheme, s->battleLevel);
    // Tested before anything is loaded, so giving up here leaves no cars to deal with.
    if (BoxLevelQuiz::QuestionsOf(key).kind == BoxLevelQuiz::Kind::None) {
        Log::Errorf("IslandBattleScene: level {} is not a battle level (it has no kind of question); back to the map",
                    key);
        s->GiveUp(kMapScene);
        co_return;
    }
    s->CurrentDifficulty(Difficulty::Low);
    // The draw below needs at least one entry: with three drivers Range(0, 3) gives an index from
    // 0 to 2, but an empty list has no valid index. The battle goes on without a driver in that
    // case.
    if (s->enemyDriverChoices.empty())
        Log::Error("IslandBattleScene: no enemy drivers to choose from; the enemy car drives without one");
    else
        s->enemyDriver = s->enemyDriverChoices[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(s->enemyDriverChoices.size())))];
    s->playerCarName = s->startCarName_;
    s->enemyCarName = s->PickEnemyCarName(s->playerCarName);
    s->LoadCars(s->playerCarName, s->enemyCarName, false);
    co_await WaitForCars(self, kMapScene);
    // The wait can outlast the scene or end with a car missing, so the scene is fetched again and
    // the fight starts only when both cars are there.
    if (!(s = self.Get()) || !s->playerCar || !s->enemyCar) co_return;
    s->StartBattle();
    if (BoxLevelQuiz* quiz = s->boxLevelQuiz.Get()) s->StartRoutine(quiz->ShowQuestion());
    else Log::Error("IslandBattleScene: no question board; the battle runs on the enemy's attacks alone");
    // Taken after the wait, so the time spent loading the cars does not count as battle time.
    s->battleStartTime = Time::time();
    AnalyticsLog::LogEvent(s->EventName("进入岛屿_"));
}

QuizBase* IslandBattleScene::Board() const { return boxLevelQuiz.Get(); }

// --------------------------------------------------------------------------
// The cars' hits

void IslandBattleScene::ResolveHit(BattleCar& car) { car.ResolveHitIsland(); }

void IslandBattleScene::CarBeaten(BattleCar& loser) {
    loser.StartRoutine(BattleResult(loser.Side() == CarAttribute::Enemy ? BattleState::Victory : BattleState::Defeated));
}

bool IslandBattleScene::StrikesBack(const BattleCar& enemy) const {
    const int life = enemy.life;
    const int attacks = enemy.attackCount;
    // The allowance grows as life falls: at life 3 an enemy with one attack still strikes back,
    // with two it does not. At life 6 or more, or at 0, the answer is false whatever the count.
    return ((life == 4 || life == 5) && attacks == 0) || ((life == 2 || life == 3) && attacks <= 1) ||
           (life == 1 && attacks <= 2);
}

// --------------------------------------------------------------------------
// The result stage

int IslandBattleScene::StarCount(BattleState result, int accuracy) {
    // An accuracy of exactly 50 counts as good: a victory at 50 earns 3 stars and at 49 earns 2.
    // Any state other than Victory is scored as a defeat, and even that gives at least 1 star.
    const bool good = accuracy >= 50;
    if (result == BattleState::Victory) return good ? 3 : 2;
    return good ? 2 : 1;
}

const char* IslandBattleScene::DinosaurClip(BattleState result, int accuracy) {
    // The same threshold as in StarCount; the two must change together, or the dinosaur's mood
    // would no longer match the stars.
    const bool good = accuracy >= 50;
    if (result == BattleState::Victory) return good ? "huanhu" : "kaixin";
    return good ? "shangxin2" : "weiqu";
}

IslandBattleScene::ResultShow IslandBattleScene::StoreResult(int accuracy) {
    const int theme = StoredTheme();
    const std::string detail = BoxLevelQuiz::LevelKey(theme, StoredLevel());
    // The island's totals, the level's and the report's flag: all or none.
    PreferenceStore::Group together;
    // Each total is read, raised by this battle's answers and written back, so a second call for
    // the same battle would count them twice. The group declared above lives until the function
    // returns and so spans all the writes.
    SaveData::SetBasicAllTopicCount(theme, SaveData::AddToCount(SaveData::GetBasicAllTopicCount(theme), answerCount));
    SaveData::SetBasicRightTopicCount(theme,
                                      SaveData::AddToCount(SaveData::GetBasicRightTopicCount(theme), rightAnswerCount));
    SaveData::SetBasicDetailAllTopicCount(
        detail, SaveData::AddToCount(SaveData::GetBasicDetailAllTopicCount(detail), answerCount));
    SaveData::SetBasicDetailRightTopicCount(
        detail, SaveData::AddToCount(SaveData::GetBasicDetailRightTopicCount(detail), rightAnswerCount));
    SaveData::SetBasicBoolIsPlay(theme, true);
    // Reduces the battle's state to one of two outcomes, and both figures below are drawn from it,
    // so they cannot disagree about who won.
    const BattleState outcome = battleState == BattleState::Victory ? BattleState::Victory : BattleState::Defeated;
    return {StarCount(outcome, accuracy), DinosaurClip(outcome, accuracy)};
}

// --------------------------------------------------------------------------
// Leaving

void IslandBattleScene::LeaveBattle() {
    // Logged first, so the event names the level as it stands before the base's leaving steps and
    // the change of scene.
    AnalyticsLog::LogEvent(EventName("退出岛屿_"));
    BattleScene::LeaveBattle();
    LeaveFor(kMapScene);
}

}  // namespace dm
