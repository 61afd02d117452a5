#include "game/battle/BattleScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrPrefab.h"
#include "game/app/SoundPlayer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/SceneFader.h"

#include <cmath>
#include <memory>

namespace dm {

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
}

void BattleScene::Awake() { MgrScene::Awake(); }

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
    carLoadFailure_.clear();
    SpawnCar(playerName, true, enemyName, skipFade);
}

void BattleScene::FailLoad(std::string why) {
    Log::Error(why);
    if (carLoadFailure_.empty()) carLoadFailure_ = std::move(why);
}

bool BattleScene::SpawnCar(const std::string& name, bool player, const std::string& enemyName, bool skipFade) {
    MgrPrefab* prefabs = App::GetMgrPrefab();
    if (!prefabs) {
        FailLoad("BattleScene: no hub to make the car '" + name + "' with");
        return false;
    }
    auto arrived = std::make_shared<bool>(false);
    Ref<BattleScene> self(this);
    prefabs->SpawnPrefab(
        nullptr, name,
        [self, arrived, player, enemyName, skipFade](GameObject* go) {
            *arrived = true;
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
    if (!*arrived && app && app->resourceMode() == ResourceMode::Resource) {
        FailLoad("BattleScene: the car template '" + name + "' could not be made (is there a Prefabs/" + name + "?)");
        return false;
    }
    return true;
}

BattleCar* BattleScene::TakeCar(GameObject* go, const std::string& name) {
    BattleCar* car = go ? go->GetComponent<BattleCar>() : nullptr;
    if (car) return car;
    if (go) Destroy(go);
    FailLoad("BattleScene: the car template '" + name + "' has no BattleCar");
    return nullptr;
}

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
    car->InitCar(this, enemyDriver.Get(), CarAttribute::Enemy, lifeCount);
    if (!skipFade) SceneFader::FadeFromWhite();
}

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
    if (!player || !enemy) return glm::vec3(0.0f);
    return glm::vec3((player->transform()->position().x + enemy->transform()->position().x) * 0.5f, 0.0f, 0.0f);
}

// --------------------------------------------------------------------------
// The result figures

int BattleScene::RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

int BattleScene::Accuracy(int right, int all) {
    if (all <= 0) return 0;
    const int perMille = static_cast<int>(static_cast<long long>(right) * 1000 / all);
    return RoundHalfEven(static_cast<float>(perMille) * 0.1f);
}

int BattleScene::Score(BattleState result, int accuracy) {
    const int bonus = RoundHalfEven(static_cast<float>(accuracy * 40) * 0.01f);
    return (result == BattleState::Victory ? 60 : 50) + bonus;
}

std::string BattleScene::DurationText(float seconds) {
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
    return std::to_string(minutes) + "m" + std::to_string(rest) + "s";
}

// --------------------------------------------------------------------------
// Leaving

void BattleScene::LeaveFor(const std::string& sceneName) {
    StartRoutine(LeaveSteps(Ref<BattleScene>(this), sceneName));
}

void BattleScene::ShowResultPanel(const std::string& music, const std::string& clip) {
    if (GameObject* panel = resultPanel.Get()) panel->SetActive(true);
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(music, false, 1.0f, 1.0f);
    if (SoundPlayer* player = musicPlayer.Get())
        if (AudioSource* background = player->PlayClip()) background->SetVolume(0.2f);
    if (SkeletonAnimation* dinosaur = resultDinosaur.Get()) dinosaur->SetAnimation(0, clip, true);
}

Routine BattleScene::AwardStars(Ref<BattleScene> self, std::string voice, int stars) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound(voice, false, 1.0f, 1.0f);
    for (int i = 0; i < stars; ++i) {
        BattleScene* s = self.Get();
        if (!s) co_return;
        if (i < static_cast<int>(s->resultStars.size()))
            if (TweenScale* star = s->resultStars[static_cast<std::size_t>(i)].Get()) star->SetEnabled(true);
        if (MgrAudio* audio = App::GetMgrAudio()) audio->PlaySound("star", 1.0f, 1.0f);
        co_await WaitForSeconds(0.3f);
    }
}

Routine BattleScene::LeaveSteps(Ref<BattleScene> self, std::string sceneName) {
    const float from = Time::unscaledTime();
    for (;;) {
        MgrLevel* level = App::GetMgrLevel();
        if (level && level->LoadScene(sceneName, 0.0f, LoadMode::LoadingCacheStreamFadeAsync)) co_return;
        if (Time::unscaledTime() - from > kCarWaitSeconds) {
            Log::Errorf("BattleScene: the loader did not take the way to '{}'", sceneName);
            co_return;
        }
        co_await NextFrame();
        if (!self) co_return;
    }
}

}  // namespace dm
