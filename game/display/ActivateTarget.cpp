/*
 * Switches an object on or off; switching on may carry on down through its children. The off case
 * touches the target alone.
 */
#include "game/display/ActivateTarget.h"

#include "engine/core/Transform.h"

#include <vector>

namespace dm {
namespace {

void ActivateWithChildren(GameObject* go) {
    // Children are taken before the switch: activating runs code that may
    // change the hierarchy.
    std::vector<Ref<GameObject>> children;
    bool anyActive = false;
    for (Transform* child : go->transform()->children()) {
        children.emplace_back(child->gameObject());
        anyActive = anyActive || child->gameObject()->activeSelf();
    }
    go->SetActive(true);
    // Read before the switch above. With children A on and B off, B stays off; with both off, both
    // are activated and the same rule is applied to the children of each.
    if (anyActive) return;
    for (const Ref<GameObject>& child : children)
        if (GameObject* c = child.Get()) ActivateWithChildren(c);
}

}  // namespace

void ActivateTarget::Describe(Reflect<ActivateTarget>& r) {
    r.Field("target", &ActivateTarget::target);
    r.Field("state", &ActivateTarget::state);
    r.Method("Apply", &ActivateTarget::Apply);
}

void ActivateTarget::Apply() {
    GameObject* go = target.Get();
    // An empty target makes Apply do nothing.
    if (!go) return;
    if (state)
        ActivateWithChildren(go);
    else
        go->SetActive(false);
}

}  // namespace dm
