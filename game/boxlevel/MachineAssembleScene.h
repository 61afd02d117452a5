#pragma once
// MachineAssembleScene: the short celebration after a box level. The
// skateboard rides in; the shapes the player delivered in the level (one per
// question, each with its count) drop onto it side by side, as large as their
// places allow; once they are all in, a row of stars pops up over them with a
// cheer. The "next" button shows from the start: a tap on it, or
// `leaveAfterSeconds` of game time without one, goes on to the level
// selection, once. It is the scene's controller: as such it registers with
// the hub when it wakes.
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
    // One holder per question, in question order: where its shape comes to
    // stand (the holder is the middle of the shape's bottom edge).
    std::vector<Ref<GameObject>> holders;
    // One star per holder, popped over it by the cheer; hidden until then.
    std::vector<Ref<GameObject>> stars;
    std::shared_ptr<Template> groupTemplate;
    std::shared_ptr<Template> boxTemplate;
    Ref<GameObject> nextButton;
    std::string nextScene = "selectlevel";
    // Where the holders stand: the first one, then `holderSpacing` apart.
    glm::vec3 firstHolderPlace{-4.4f, 1.0f, 0.0f};
    float holderSpacing = 2.2f;
    // The room of one shape (with its count above it); every shape is drawn
    // at the one scale at which the largest of them fits, at most maxShapeScale.
    glm::vec2 shapeRoom{2.6f, 5.5f};
    float maxShapeScale = 0.8f;
    // How far a star's middle stands above the top of its shape's count.
    float starGap = 0.9f;
    float leaveAfterSeconds = 6.0f;

    // The scale the shapes of `shapes` are drawn at (cells of the box
    // level's 1.5 pitch, each box as large as one cell).
    float ShapeScale(const std::vector<std::vector<glm::vec2>>& shapes) const;

    // Goes on to the next scene; a second call (press or timeout) does nothing.
    void OnNextPressed();
    bool leaving() const { return leaving_; }

    void Start() override;

private:
    Routine ShowShapes();
    Routine LeaveWhenIdle();
    Routine Leave();
    // `tops`: per holder, the world height of its shape's count's top, or
    // NaN when its question delivered nothing.
    void Cheer(const std::vector<float>& tops);
    bool leaving_ = false;
};

}  // namespace dm
