#include "game/battle/BattleScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenScale.h"
#include "game/app/App.h"
#include "game/app/MgrPrefab.h"
#include "game/app/SoundPlayer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCar.h"
#include "game/battle/DriverDinosaur.h"
#include "game/flow/SceneFader.h"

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

}  // namespace dm
