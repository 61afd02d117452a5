#pragma once
// UIActivation: switches a set of objects so that exactly one of them shows.
#include <vector>

namespace dm {

class GameObject;
class Transform;

class UIActivation {
public:
    // Activates entry `index` and deactivates every other entry; an index
    // outside the list deactivates them all. Empty entries are skipped.
    static void ShowOnly(const std::vector<GameObject*>& objects, int index);
    // The same over the direct children of `parent`, in their order.
    static void ShowOnlyChild(Transform* parent, int index);
    // Activates or deactivates every direct child of `parent`.
    static void SetChildrenActive(Transform* parent, bool active);
};

}  // namespace dm
