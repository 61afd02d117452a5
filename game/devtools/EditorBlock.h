#pragma once
// EditorBlock: one unit box placed by the box-level editor. Its first three
// children are its edge pieces: 0 shows while no placed box stands 1.5 below
// it, 2 while one does, and 1 while a placed box stands 1.5 to its left. Its
// label (on an object of its own) is written and switched by its group
// (BoxGroupBounds). A press on the box removes it: it leaves the editor's
// list of boxes and its group, which re-centres (or goes, with its last box).
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace dm {

class GameObject;
class TextMesh;

class EditorBlock : public Behaviour {
public:
    static void Describe(Reflect<EditorBlock>& r);

    static constexpr int kLabelOrder = 103;

    Ref<TextMesh> _label;

    void UpdateEdgePieces();
    // A placed box stands exactly at the world position (closer than 0.00001).
    static bool IsOccupied(const glm::vec3& position);
    void OnBlockPressed(GameObject* pressed, bool down);

    void Start() override;
};

}  // namespace dm
