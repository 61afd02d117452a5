/*
 * Spawns objects from templates and destroys them. Both spawn calls gather their arguments into a
 * SpawnRequest, and the load source picks the resources path, which finishes at once, or the
 * bundle path, which may finish frames later. Either way the template is instantiated, put in
 * position by Place and only then handed to the callback. Destruction ends in DestroyNow, directly
 * or through a delayed call of MgrTool.
 */
#include "game/app/MgrPrefab.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace dm {

namespace {

// Takes a reference because a delayed target may already be gone; unused assets are released in
// that case too.
void DestroyNow(const Ref<GameObject>& target) {
    if (GameObject* go = target.Get()) Destroy(go);
    Resources::UnloadUnusedAssets();
    // Memory is released as its last holder lets go; there is no collector to run.
}

}  // namespace

void MgrPrefab::Describe(Reflect<MgrPrefab>& /*r*/) {}

std::string MgrPrefab::BundleNameOf(const std::string& name) {
    std::string escaped = WebRequest::EscapeURL(name);
    // MgrBundle refuses a bundle name containing a percent sign, so the escaped form cannot be
    // used as it is.
    std::erase(escaped, '%');
    return escaped;
}

void MgrPrefab::SpawnPrefab(GameObject* parent, const std::string& name, OnLoaded onLoaded, LoadSource source) {
    SpawnPrefabAt(parent, name, glm::vec3(0.0f), std::move(onLoaded), source);
}

void MgrPrefab::SpawnPrefabAt(GameObject* parent, const std::string& name, const glm::vec3& position,
                              OnLoaded onLoaded, LoadSource source) {
    SpawnRequest request;
    request.parent = parent;
    request.position = position;
    request.onLoaded = std::move(onLoaded);
    switch (source) {
        case LoadSource::Bundle: SpawnFromBundle(std::move(request), name); return;
        case LoadSource::Resources: SpawnFromResources(std::move(request), name); return;
        // Auto makes nothing without an App, or when its resource mode is neither Bundle nor
        // Resource.
        case LoadSource::Auto: {
            App* app = App::Instance();
            if (!app) return;
            if (app->resourceMode() == ResourceMode::Bundle)
                SpawnFromBundle(std::move(request), name);
            else if (app->resourceMode() == ResourceMode::Resource)
                SpawnFromResources(std::move(request), name);
            return;
        }
    }
    // Any other value makes nothing.
}

void MgrPrefab::Place(SpawnRequest& request, GameObject* created) {
    request.created = created;
    Transform* t = created->transform();
    if (GameObject* parent = request.parent.Get()) {
        // Parenting comes first because the local position is measured from the parent. A parent
        // that died while a bundle was loading reads null, and the position is then taken as a
        // world position.
        t->SetParent(parent->transform(), true);
        t->SetLocalPosition(request.position);
    } else {
        t->SetPosition(request.position);
    }
}

void MgrPrefab::SpawnFromResources(SpawnRequest request, const std::string& name) {
    MgrResource* resources = App::GetMgrResource();
    if (!resources) return;
    // A name with nothing behind it, or something other than a template,
    // fails in Instantiate with the engine's error.
    const auto tmpl = std::dynamic_pointer_cast<Template>(resources->LoadResource(name, ResourceRoot::PrefabRoot));
    GameObject* created = Instantiate(tmpl);
    if (!created) return;
    Place(request, created);
    // Runs last, so the callback receives an object that already has its parent and position.
    if (request.onLoaded) request.onLoaded(created);
}

void MgrPrefab::SpawnFromBundle(SpawnRequest request, const std::string& name) {
    MgrBundle* bundles = App::GetMgrBundle();
    if (!bundles) return;
    // The same names as the resources folder takes: a path inside it.
    if (!Resources::IsSafePath(name)) {
        Log::Errorf("MgrPrefab: refused the template name {:?} (not a plain path)", name);
        return;
    }
    // Shared so that every copy of the callback works on one request, which lives as long as the
    // last copy.
    auto shared = std::make_shared<SpawnRequest>(std::move(request));
    auto arrive = [shared](const std::shared_ptr<Asset>& asset) {
        const auto tmpl = std::dynamic_pointer_cast<Template>(asset);
        if (!tmpl) return;
        GameObject* created = Instantiate(tmpl);
        if (!created) return;
        Place(*shared, created);
        if (shared->onLoaded) shared->onLoaded(created);
    };
    // The async field keeps its default of false, so a cached bundle delivers its template without
    // waiting a frame.
    StartRoutine(bundles->LoadBundleAsset({.bundle = BundleNameOf(name),
                                           .asset = name,
                                           .onLoaded = std::move(arrive),
                                           .type = &typeid(Template),
                                           .unloadAfter = true}));
}

void MgrPrefab::DestroyAndUnload(GameObject* target, float delay) {
    Ref<GameObject> ref(target);
    // Only exactly 0 acts at once; other values, negative ones included, go to MgrTool, and
    // without it the target is left alone.
    if (delay == 0.0f) {
        DestroyNow(ref);
        return;
    }
    MgrTool* tool = App::GetMgrTool();
    if (!tool) return;
    tool->DelayCall(delay, [ref] { DestroyNow(ref); });
}

}  // namespace dm
