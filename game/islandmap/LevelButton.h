#pragma once
// LevelButton: one level node of an island of the island map. It ignores
// clicks until its island opens it (the level has been reached). A click on
// an open node enters its level: the node's anchor moves a hair, the whole
// map stops taking input, the theme and the level go to the progress store
// and, 0.8 s later, the level's scene loads: "boxlevel_<theme>", or for a
// battle node "pkscene_<theme>" with the node's car stored as the player's
// car of the battle. Both scenes read the level from "BoxThemeLevel".
//
// A click while the scene loader is still busy (the map has only just come
// in, or a level was already picked) is not taken at all: nothing is stored
// and the map keeps its input, so the stored level always is the one that
// loads and a child is never left on a map that ignores every finger.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/flow/LoadMode.h"

#include <string>

namespace dm {

class GameObject;

class LevelButton : public Behaviour {
public:
    static void Describe(Reflect<LevelButton>& r);

    static constexpr float kLoadDelaySeconds = 0.8f;
    static constexpr float kPressSeconds = 0.08f;

    int theme = 1;
    int level = 1;
    bool isBattle = false;
    std::string battleCarName;
    // Runtime only: set by Open, never stored with the scene.
    bool clickable = false;
    Ref<GameObject> nodeAnchor;
    Ref<GameObject> fadePartA;
    Ref<GameObject> fadePartB;
    Ref<GameObject> tintPart;
    Color tintColor = Color::white();

    void Start() override;
    // Moves the node to its open look over `duration` and makes it clickable at once.
    void Open(float duration);
    void OnButtonClick(GameObject* sender);
    void EnterLevel();

    // The scene that the node leads to, and how it loads.
    std::string SceneName() const;
    LoadMode SceneLoadMode() const;
};

}  // namespace dm
