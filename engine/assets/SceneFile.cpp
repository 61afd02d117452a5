/*
 * Turns JSON object trees into game objects and back. Building goes depth first: each object gets
 * its own settings, then its transform, its components and its children, while the shared
 * LoadContext collects ids and the names used in messages. Bad values are logged and skipped, so
 * one mistake does not lose the rest of the tree. Objects come out unwoken and with references
 * still pending; the caller resolves those and then wakes the roots. Writing produces the same
 * form, leaving out values that match the defaults.
 */
#include "engine/assets/SceneFile.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <glm/glm.hpp>

namespace dm {
namespace {

// Accepts two or three numbers; with two, z is defaultZ. `out` is written only after every element
// has converted, so a failed read leaves it alone.
bool ReadVec3(const nlohmann::json& j, glm::vec3& out, float defaultZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    glm::vec3 v(0.0f, 0.0f, defaultZ);
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!JsonToFloat(j[i], v[static_cast<glm::length_t>(i)])) return false;
    out = v;
    return true;
}

// Each key is optional and handled by itself: a bad position is logged and the scale still
// applies. A key that is absent or bad leaves that part of the transform as it was.
void ReadTransform(Transform* t, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        Log::Errorf("{}: object '{}': 'transform' must be an object", ctx.file, ctx.objectName);
        return;
    }
    glm::vec3 v;
    if (auto it = j.find("position"); it != j.end()) {
        if (ReadVec3(*it, v, 0.0f)) t->SetLocalPosition(v);
        else Log::Errorf("{}: object '{}': transform position must be 2 or 3 numbers within the float range", ctx.file,
                         ctx.objectName);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        if (ReadVec3(*it, v, 0.0f)) t->SetLocalEulerAngles(v);
        else Log::Errorf("{}: object '{}': transform rotation must be 2 or 3 numbers (degrees) within the float range",
                         ctx.file, ctx.objectName);
    }
    // Read after "rotation", so when both are given and valid the quaternion wins.
    if (auto it = j.find("quaternion"); it != j.end()) {
        const auto& a = *it;
        float q[4];
        if (a.is_array() && a.size() == 4 && JsonToFloat(a[0], q[0]) && JsonToFloat(a[1], q[1]) &&
            JsonToFloat(a[2], q[2]) && JsonToFloat(a[3], q[3]))
            t->SetLocalRotation(glm::quat(q[0], q[1], q[2], q[3]));
        else
            Log::Errorf("{}: object '{}': transform quaternion must be 4 numbers (w, x, y, z) within the float range",
                        ctx.file, ctx.objectName);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        // The default z is 1 here, not 0: a 2D scale of [2, 2] becomes (2, 2, 1) instead of
        // flattening the object.
        if (ReadVec3(*it, v, 1.0f)) t->SetLocalScale(v);
        else Log::Errorf("{}: object '{}': transform scale must be 2 or 3 numbers within the float range", ctx.file,
                         ctx.objectName);
    }
}

// Creates the component by its registered name, fills its fields from the remaining keys and
// attaches it last, so it joins the object with its data already in place.
void ReadComponent(GameObject* go, const nlohmann::json& cj, LoadContext& ctx) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        Log::Errorf("{}: object '{}': a component without a \"type\" was skipped", ctx.file, ctx.objectName);
        return;
    }
    const std::string type = cj["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(type);
    // A registered type without a create function cannot be built from data and is treated like an
    // unknown one.
    if (!info || !info->create) {
        Log::Errorf("{}: object '{}': unknown component type '{}' skipped", ctx.file, ctx.objectName, type);
        return;
    }
    std::unique_ptr<Component> comp = info->create();
    // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order, not in
    // the order written. "type" and "enabled" are taken before the field lookup, so a field with
    // either name could not be set from here.
    for (auto it = cj.begin(); it != cj.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            // A valid bool on a component that is not a Behaviour is ignored without a message;
            // only a value of the wrong kind is logged.
            if (b && it->is_boolean()) b->SetEnabled(it->get<bool>());
            else if (!it->is_boolean()) Log::Errorf("{}: object '{}': {}.enabled must be a bool", ctx.file, ctx.objectName, type);
            continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) {
            Log::Warningf("{}: object '{}': {} has no field '{}'", ctx.file, ctx.objectName, type, key);
            continue;
        }
        // Tells the field's reader, through ctx, which field it is working on; cleared after the
        // loop so that the name does not outlive this component.
        ctx.currentField = key;
        std::string err;
        if (!f->read(static_cast<void*>(comp.get()), *it, ctx, err))
            Log::Errorf("{}: object '{}': {}.{} skipped: {}", ctx.file, ctx.objectName, type, key, err);
    }
    ctx.currentField.clear();
    go->AttachComponent(std::move(comp));
}

}  // namespace

// Must pass before BuildRoots, which indexes "objects" without a check. The entries themselves are
// not looked at here; BuildObjectAt skips those that are not objects.
bool SceneFile::CheckDocument(const nlohmann::json& doc, const std::string& source, std::string& error) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = source + ": expected an object with an \"objects\" list";
        return false;
    }
    return true;
}

// Depth counts from the object given, as level 1, even when `parent` is itself deep in a tree.
GameObject* SceneFile::BuildObject(const nlohmann::json& oj, Transform* parent, LoadContext& ctx) {
    return BuildObjectAt(oj, parent, ctx, 1);
}

GameObject* SceneFile::BuildObjectAt(const nlohmann::json& oj, Transform* parent, LoadContext& ctx, int depth) {
    if (!oj.is_object()) {
        Log::Errorf("{}: an object entry that is not a JSON object was skipped", ctx.file);
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = oj.find("name"); it != oj.end() && it->is_string()) name = it->get<std::string>();
    ctx.objectName = name;
    // Waking is put off because fields, children and references are not in place yet.
    // SceneManager::Activate wakes the finished roots.
    GameObject* go = Engine::Get().CreateObject(name, parent, ObjectWake::Later);
    if (auto it = oj.find("tag"); it != oj.end() && it->is_string()) go->SetTag(it->get<std::string>());
    if (auto it = oj.find("layer"); it != oj.end()) {
        int layer = -1;
        // Layers run from 0 to 31. A value of 32, or one JsonToInt refuses, is logged and the
        // object keeps the layer it was created with.
        if (JsonToInt(*it, layer) && layer >= 0 && layer < 32) go->SetLayer(layer);
        else Log::Errorf("{}: object '{}': layer must be an integer from 0 to 31", ctx.file, name);
    }
    if (auto it = oj.find("active"); it != oj.end()) {
        if (it->is_boolean()) go->SetActive(it->get<bool>());
        else Log::Errorf("{}: object '{}': active must be a bool", ctx.file, name);
    }
    if (auto it = oj.find("id"); it != oj.end()) {
        // An integer id is stored as its text, so 7 and "7" are the same id. When an id occurs
        // twice, the object built later replaces the earlier one.
        if (it->is_string()) ctx.ids[it->get<std::string>()] = go;
        else if (it->is_number_integer()) ctx.ids[it->dump()] = go;  // as written, whatever its size
    }
    if (auto it = oj.find("transform"); it != oj.end()) ReadTransform(go->transform(), *it, ctx);
    if (auto it = oj.find("components"); it != oj.end()) {
        if (it->is_array())
            for (auto& cj : *it) {
                // ctx is shared and handed to the field readers as mutable, so the name for
                // messages is set afresh for each component.
                ctx.objectName = name;
                ReadComponent(go, cj, ctx);
            }
        else
            Log::Errorf("{}: object '{}': components must be a list", ctx.file, name);
    }
    if (auto it = oj.find("children"); it != oj.end()) {
        if (!it->is_array()) {
            // With a limit of 64, an object at level 64 is still built, but its children are not.
            Log::Errorf("{}: object '{}': children must be a list", ctx.file, name);
        } else if (depth >= kMaxDepth) {
            // Building recurses, and so do waking and destroying a tree:
            // data nested past any real scene is cut here, once per file.
            if (!it->empty() && !ctx.tooDeep) {
                ctx.tooDeep = true;
                Log::Errorf("{}: object '{}' is nested {} levels deep; its children were left out (at most {})", ctx.file,
                            name, depth, kMaxDepth);
            }
        } else {
            for (auto& child : *it) BuildObjectAt(child, go->transform(), ctx, depth + 1);
        }
    }
    return go;
}

// Entries that could not be built are left out, so a root's index here can be lower than its index
// in "objects". ctx gets its own copy of the list.
std::vector<GameObject*> SceneFile::BuildRoots(const nlohmann::json& doc, LoadContext& ctx) {
    std::vector<GameObject*> roots;
    for (auto& oj : doc["objects"])
        if (GameObject* go = BuildObject(oj, nullptr, ctx)) roots.push_back(go);
    ctx.roots = roots;
    return roots;
}

// Recursive counterpart of BuildObjectAt. Tag, layer, active and enabled are written only when
// they differ from the defaults.
nlohmann::json SceneFile::WriteObject(const GameObject* go, SaveContext& ctx) {
    nlohmann::json j;
    j["name"] = go->name();
    if (go->tag() != "Untagged") j["tag"] = go->tag();
    if (go->layer() != 0) j["layer"] = go->layer();
    if (!go->activeSelf()) j["active"] = false;
    // An id is written only for objects the caller has listed in ctx.ids.
    if (auto it = ctx.ids.find(go); it != ctx.ids.end()) j["id"] = it->second;
    const Transform* t = go->transform();
    const glm::vec3 p = t->localPosition(), s = t->localScale();
    // Hand-written data gives Euler degrees; a copy keeps the exact quaternion.
    j["transform"] = {{"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}}};
    const glm::quat q = t->localRotation();
    // The order w, x, y, z has to match what ReadTransform expects.
    j["transform"]["quaternion"] = {q.w, q.x, q.y, q.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go->components()) {
        // The transform is among the components but is already written under its own key;
        // destroyed components must not come back in a copy.
        if (c.get() == t || c->IsDestroyed()) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->isComponent) {
            Log::Warningf("copy of '{}': a component of an unregistered type was left out", go->name());
            continue;
        }
        nlohmann::json cj;
        cj["type"] = info->name;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) cj["enabled"] = false;
        // cj[f.name] adds a null entry that the field's writer fills in.
        for (const FieldInfo& f : info->fields) f.write(static_cast<const void*>(c.get()), cj[f.name], ctx);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    for (const Transform* child : t->children()) kids.push_back(WriteObject(child->gameObject(), ctx));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

}  // namespace dm
