#pragma once
// MgrPrefab: makes scene objects from named templates, from the resources
// folder "Prefabs/" or from an asset bundle, places them under a parent or in
// the world and hands each to the caller's callback; and destroys objects,
// releasing the assets nothing uses any more, at once or after a delay.
// It keeps nothing: the objects belong to their parent or to the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/app/LoadSource.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace dm {

// One request to make an object, alive until its callback has run or the
// load has ended without it.
struct SpawnRequest {
    using OnLoaded = std::function<void(GameObject*)>;
    Ref<GameObject> created;
    Ref<GameObject> parent;
    glm::vec3 position{0.0f};
    OnLoaded onLoaded;
};

class MgrPrefab : public Behaviour {
public:
    using OnLoaded = SpawnRequest::OnLoaded;

    static void Describe(Reflect<MgrPrefab>& r);

    // The name of the bundle that holds the template `name`: the name escaped
    // for web addresses with every "%" removed ("Cars/car1" -> "Cars2Fcar1").
    static std::string BundleNameOf(const std::string& name);

    // SpawnPrefabAt at (0, 0, 0).
    void SpawnPrefab(GameObject* parent, const std::string& name, OnLoaded onLoaded, LoadSource source);
    // Makes a copy of the template `name` and places it at the local position
    // under `parent` (or at the world position without a live one). From the
    // resources `onLoaded` has run when this returns; from a bundle it has when
    // the bundle was cached, and otherwise runs on a later frame. Nothing is
    // made, and `onLoaded` never runs, when the template cannot be found or
    // `source` is not a LoadSource.
    void SpawnPrefabAt(GameObject* parent, const std::string& name, const glm::vec3& position, OnLoaded onLoaded,
                       LoadSource source);
    // Destroys `target` (at the end of the frame) and releases unused assets;
    // with a delay other than exactly 0 this happens as a delayed call of
    // MgrTool, which ClearRepeats cancels.
    void DestroyAndUnload(GameObject* target, float delay);

private:
    static void Place(SpawnRequest& request, GameObject* created);
    void SpawnFromResources(SpawnRequest request, const std::string& name);
    void SpawnFromBundle(SpawnRequest request, const std::string& name);
};

}  // namespace dm
