/*
 * Turns a click on an opened node into a scene load. Start hooks the click, Open arms it, and
 * OnButtonClick runs its checks before it gives any feedback, shuts the map's input through
 * MapDinosaur::current and hands over to EnterLevel. EnterLevel writes the progress first and asks
 * for the scene last, and has no check of `clickable` or of a busy loader, so those rules hold
 * only for calls that come through OnButtonClick.
 */
#include "game/islandmap/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/SaveData.h"
#include "game/flow/MgrLevel.h"
#include "game/islandmap/MapDinosaur.h"

namespace dm {

void LevelButton::Describe(Reflect<LevelButton>& r) {
    r.Field("theme", &LevelButton::theme);
    r.Field("level", &LevelButton::level);
    r.Field("isBattle", &LevelButton::isBattle);
    r.Field("battleCarName", &LevelButton::battleCarName);
    r.Field("nodeAnchor", &LevelButton::nodeAnchor);
    r.Field("fadePartA", &LevelButton::fadePartA);
    r.Field("fadePartB", &LevelButton::fadePartB);
    r.Field("tintPart", &LevelButton::tintPart);
    r.Field("tintColor", &LevelButton::tintColor);
}

void LevelButton::Start() {
    // The handler holds a Ref and tests it, so a click that arrives after the button is gone does
    // nothing.
    UIEventListener::Get(gameObject())->onClick.Add([self = Ref<LevelButton>(this)](GameObject* sender) {
        if (self) self->OnButtonClick(sender);
    });
}

void LevelButton::Open(float duration) {
    if (GameObject* part = fadePartA.Get()) TweenAlpha::Begin(part, duration, 1.0f);
    if (GameObject* part = fadePartB.Get()) TweenAlpha::Begin(part, duration, 1.0f);
    if (GameObject* part = tintPart.Get()) TweenColor::Begin(part, duration, tintColor);
    clickable = true;
}

std::string LevelButton::SceneName() const {
    // The level is not part of the name: levels 1 and 2 of theme 3 both give "boxlevel_3", and a
    // battle of that theme gives "pkscene_3".
    return (isBattle ? "pkscene_" : "boxlevel_") + std::to_string(theme);
}

LoadMode LevelButton::SceneLoadMode() const {
    // The battle scenes clear the veil themselves.
    return isBattle ? LoadMode::LoadingCacheStreamFadeInAsync : LoadMode::LoadingCacheStreamFadeAsync;
}

void LevelButton::OnButtonClick(GameObject* /*sender*/) {
    if (!clickable) return;
    MgrLevel* loader = App::GetMgrLevel();
    if (!loader) {
        Log::Errorf("level button {}-{}: there is no scene loader; the level cannot be entered", theme, level);
        return;
    }
    // It would refuse the load: the map keeps its input and nothing is stored.
    if (loader->isLoading()) return;
    // The click is taken from here on. Input goes off before EnterLevel, so no second node can be
    // picked during the load delay.
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("button_level", false, 1.0f, 1.0f);
    if (GameObject* anchor = nodeAnchor.Get()) TweenPosition::Begin(anchor, kPressSeconds, {0.0f, 0.01f, 0.0f});
    if (MapDinosaur* dinosaur = MapDinosaur::current.Get())
        dinosaur->DisableMapInput();
    else
        Log::Warning("level button: there is no map dinosaur; the map's input stays on while the level loads");
    EnterLevel();
}

void LevelButton::EnterLevel() {
    {
        // Where the child goes, in one write: a kill never leaves the island of one level with another's number.
        PreferenceStore::Group together;
        // Raises 0 or 1 to 2 and leaves higher values alone; ThemeIsland::Refresh seats the
        // dinosaur only from 2 on.
        if (SaveData::EnterGameNum() <= 1) SaveData::EnterGameNum(2);
        SaveData::BoxSceneTheme(theme);
        SaveData::BoxThemeLevel(level);
    }
    // Written for battles only: a box level leaves the car of the last battle in place.
    if (isBattle) SaveData::IslandBattleCarName = battleCarName;
    if (MgrLevel* loader = App::GetMgrLevel()) loader->LoadScene(SceneName(), kLoadDelaySeconds, SceneLoadMode());
}

}  // namespace dm
