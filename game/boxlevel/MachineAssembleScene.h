#pragma once
// MachineAssembleScene: the scene that follows a box level. The skateboard
// rides in; then, for every block the player delivered in the level, a box
// group with its count hops onto a holder above the board and vanishes into
// it. The "next" button then sends the board away and goes on to the level
// selection. It is the scene's controller: as such it registers with the hub
// when it wakes.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/MgrScene.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace dm {

class Skateboard;

class MachineAssembleScene : public MgrScene {
public:
    static void Describe(Reflect<MachineAssembleScene>& r);

    Ref<Skateboard> skateboard;
    // One holder per question; the shapes land on them in question order.
    std::vector<Ref<GameObject>> holders;
    std::shared_ptr<Template> groupTemplate;
    std::shared_ptr<Template> boxTemplate;
    Ref<GameObject> nextButton;
    std::string nextScene = "selectlevel";
    // Where the holders come to rest: 2.2 apart in a row above the board.
    glm::vec3 firstHolderPlace{-4.4f, 1.0f, 0.0f};
    float holderSpacing = 2.2f;

    // Shown once every shape has landed; a second press does nothing.
    void OnNextPressed();

    void Start() override;

private:
    Routine ShowShapes();
    Routine LeaveScene();
    bool leaving_ = false;
};

}  // namespace dm
