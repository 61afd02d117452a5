/*
 * Turns the JSON form of one object tree into live, awake objects. FromFile parses and FromJson
 * checks and keeps the single root; the Instantiate overloads end in Build, which creates, links,
 * renames and wakes the tree. A live object is copied by the same route: it is written to JSON in
 * memory and built again.
 */
#include "engine/assets/Template.h"

#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dm {

std::shared_ptr<Template> Template::FromJson(nlohmann::json doc, const std::string& source) {
    std::string error;
    if (!SceneFile::CheckDocument(doc, source, error)) {
        Log::Error(error);
        return nullptr;
    }
    if (doc["objects"].size() != 1 || !doc["objects"][0].is_object()) {
        Log::Errorf("{}: a template holds exactly one root object", source);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->root_ = std::move(doc["objects"][0]);
    t->source_ = source;
    return t;
}

std::shared_ptr<Template> Template::FromFile(const std::string& file) {
    std::string error;
    auto doc = Json::ParseFile(file, error);
    if (!doc) {
        Log::Error(error);
        return nullptr;
    }
    return FromJson(std::move(*doc), file);
}

namespace {
GameObject* Build(const nlohmann::json& root, Transform* parent, LoadContext& ctx) {
    GameObject* go = SceneFile::BuildObject(root, parent, ctx);
    if (!go) return nullptr;
    // The order matters: paths are searched from the roots, so these come first, and the suffix is
    // added only after resolving, or "Door/Handle" would no longer match a root now called
    // "Door(Clone)". Waking comes last, when the references are set.
    ctx.roots = {go};
    ctx.ResolveRefs();
    go->SetName(go->name() + "(Clone)");
    Engine::Get().WakeTree(go);
    return go;
}
}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    LoadContext ctx;
    ctx.file = tmpl.source();
    GameObject* go = Build(tmpl.root(), parent, ctx);
    // The tree is already awake when the observer sees it.
    if (go && tmpl.instantiateObserver()) tmpl.instantiateObserver()(go);
    return go;
}

GameObject* Instantiate(const std::shared_ptr<Template>& tmpl, Transform* parent) {
    if (!tmpl) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    return Instantiate(*tmpl, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy is missing");
        return nullptr;
    }
    SaveContext save;
    int next = 0;
    // Every object gets its id before writing starts, so a reference to one written later still
    // finds it.
    original->VisitTree(true, [&](const GameObject* go) {
        save.ids[go] = std::to_string(next++);
        return true;
    });
    nlohmann::json doc = SceneFile::WriteObject(original, save);
    LoadContext ctx;
    ctx.file = "copy of " + original->name();
    // The JSON refers to these two lists by index; without them outside references and assets
    // would come back empty.
    ctx.externals = std::move(save.externals);
    ctx.assets = std::move(save.assets);
    // A copy of an object whose name ends in "(Clone)" gets no second suffix.
    std::string name = original->name();
    const std::string suffix = "(Clone)";
    // The size test keeps the subtraction from wrapping. "Door(Clone)" is stored as "Door", and
    // Build adds the suffix back.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        doc["name"] = name.substr(0, name.size() - suffix.size());
    return Build(doc, parent, ctx);
}

}  // namespace dm
