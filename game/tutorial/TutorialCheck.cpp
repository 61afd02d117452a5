#include "game/tutorial/TutorialCheck.h"

#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/Skateboard.h"
#include "game/flow/LoadWhenFree.h"
#include "game/flow/MgrLevel.h"
#include "game/tutorial/LineCutTool.h"
#include "game/tutorial/TutorialBattleScene.h"
#include "game/tutorial/TutorialBoxGrid.h"
#include "game/tutorial/TutorialDirector.h"

#include <algorithm>

namespace dm {

Ref<GameObject> TutorialCheck::checked_;
Ref<GameObject> TutorialCheck::gaveUp_;

namespace {

// The template's root object is a number block: a cut can make its new block.
bool MakesNumberBlocks(const Template& t) {
    const auto& root = t.root();
    const auto components = root.is_object() ? root.find("components") : root.end();
    if (!root.is_object() || components == root.end() || !components->is_array()) return false;
    return std::any_of(components->begin(), components->end(), [](const nlohmann::json& c) {
        const auto type = c.is_object() ? c.find("type") : c.end();
        return c.is_object() && type != c.end() && type->is_string() && *type == "TutorialNumberBlock";
    });
}

}  // namespace

std::string TutorialCheck::Problem() {
    // The stages start hidden: inactive pieces count.
    const TutorialDirector* d = FindObjectOfType<TutorialDirector>(true);
    if (!d) return "the scene has no tutorial director";
    if (!FindObjectOfType<TutorialBoxGrid>(true)) return "the scene has no lesson grid";
    const std::pair<const Ref<GameObject>*, const char*> stages[] = {
        {&d->pileStage, "pile"}, {&d->cutStage, "cut"}, {&d->carStage, "car"}, {&d->battleStage, "battle"}};
    for (const auto& [stage, name] : stages)
        if (!*stage) return fmt::format("the tutorial director has no {} stage", name);
    if (!d->skateboard) return "the tutorial director has no skateboard for the car lesson";
    const LineCutTool* tool = d->cutTool.Get();
    if (!tool) return "the tutorial director has no line-cut tool for the cut lesson";
    if (!tool->_blockTemplate) return "the line-cut tool has no block template to make the cut blocks from";
    if (!MakesNumberBlocks(*tool->_blockTemplate))
        return fmt::format("the line-cut tool's block template ({}) is not a number block", tool->_blockTemplate->source());
    const TutorialBattleScene* battle = FindObjectOfType<TutorialBattleScene>(true);
    if (!battle) return "the scene has no battle lesson";
    if (!battle->director) return "the battle lesson has no tutorial director to hand its end to";
    return {};
}

void TutorialCheck::AtStart() {
    // Only the tutorial's own scene is looked over: the lessons' pieces also
    // stand alone, in scenes made for trying one of them.
    if (checked_ || Engine::Get().scenes().GetActiveScene().name != kScene) return;
    checked_ = GameObject::Create("TutorialChecked");
    if (std::string why = Problem(); !why.empty()) GiveUp(why);
}

void TutorialCheck::GiveUp(const std::string& why) {
    if (gaveUp_) {
        Log::Infof("tutorial: {} (it has given up already)", why);
        return;
    }
    gaveUp_ = GameObject::Create("TutorialGaveUp");
    Log::Errorf("tutorial: {}; it cannot go on, so it counts as seen and the hub menu '{}' follows", why, kWayOut);
    // Seen, so that the title goes to the hub menu from now on; the car is
    // the gift of a tutorial played to its end, and is not given.
    if (SaveData::EnterGameNum() < 1) SaveData::EnterGameNum(1);
    // The hub keeps the loader across the scene change: the asking goes on
    // on it whatever becomes of the piece that gave up.
    if (MgrLevel* level = App::GetMgrLevel()) level->StartRoutine(LoadWhenFree(kWayOut));
    else Log::Errorf("tutorial: no scene loader to go on to '{}' with", kWayOut);
}

}  // namespace dm
