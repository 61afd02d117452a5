/*
 * Switches lists of objects, or a parent's direct children, on and off. The child versions copy
 * the children into a list first, so that SetActive never runs while the parent's own list is
 * being walked.
 */
#include "engine/ui/UIActivation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dm {

void UIActivation::ShowOnly(const std::vector<GameObject*>& objects, int index) {
    // Deactivate first, so that the one left on never overlaps the others' OnDisable.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && static_cast<int>(i) != index) objects[i]->SetActive(false);
    // With three entries, index 1 turns off 0 and 2 before turning on 1; index -1 has turned off
    // all three and stops here.
    if (index >= 0 && index < static_cast<int>(objects.size()) && objects[static_cast<std::size_t>(index)])
        objects[static_cast<std::size_t>(index)]->SetActive(true);
}

void UIActivation::ShowOnlyChild(Transform* parent, int index) {
    if (!parent) return;
    std::vector<GameObject*> children;
    for (Transform* c : parent->children()) children.push_back(c->gameObject());
    ShowOnly(children, index);
}

void UIActivation::SetChildrenActive(Transform* parent, bool active) {
    if (!parent) return;
    std::vector<GameObject*> children;
    for (Transform* c : parent->children()) children.push_back(c->gameObject());
    for (GameObject* go : children) go->SetActive(active);
}

}  // namespace dm
