/*
 * Carries the state shared while object trees are turned into JSON and back. During a read,
 * DeferRef queues references, and ResolveRefs, called once the tree stands and roots and ids are
 * filled, looks each one up and hands the result to its assign function. During a write, RefToJson
 * chooses between an id inside the tree and a slot in externals. Those slots, like the ones from
 * HoldAsset, are plain indices, so both lists must reach the reading context in unchanged order.
 */
#include "engine/assets/SerializeContext.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dm {

void LoadContext::Warn(const std::string& message) const {
    Log::Warningf("{}: object '{}': {}", file, objectName, message);
}

// Object and field names are copied now, since both will have moved on by the time ResolveRefs
// reports a miss.
void LoadContext::DeferRef(const nlohmann::json& ref, std::function<void(Object* obj)> assign) {
    pending.push_back({ref, std::move(assign), objectName, currentField});
}

// The count is how many to keep: with five pending, a count of 3 drops the last two and a count of
// 5 or more drops nothing.
void LoadContext::DropDeferredRefs(std::size_t count) {
    if (count < pending.size()) pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(count), pending.end());
}

std::shared_ptr<Asset> LoadContext::HeldAsset(std::size_t index) const {
    return index < assets.size() ? assets[index] : nullptr;
}

GameObject* LoadContext::FindByPath(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Roots may share a name, so a root that lacks the rest of the path does not end the search.
    // For "a/b/c" the root must be "a" and Find gets "b/c".
    for (GameObject* root : roots) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(std::string_view(path).substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void LoadContext::ResolveRefs() {
    for (auto& p : pending) {
        Object* target = nullptr;
        const nlohmann::json& ref = p.ref;
        std::string label;
        if (ref.is_string()) {
            label = ref.get<std::string>();
            // "#12" is looked up as id "12"; a string without the mark is a path.
            if (!label.empty() && label[0] == '#') {
                auto it = ids.find(label.substr(1));
                if (it != ids.end()) target = it->second;
            } else {
                target = FindByPath(label);
            }
        } else if (ref.is_object()) {
            if (auto e = ref.find("external"); e != ref.end() && e->is_number_integer()) {
                const long long i = e->get<long long>();
                label = "external " + std::to_string(i);
                if (i >= 0 && i < static_cast<long long>(externals.size())) target = externals[static_cast<std::size_t>(i)]->target;
                if (!target) {
                    p.assign(nullptr);
                    continue;  // the outside target is gone: an empty reference, as it was
                }
            } else if (auto id = ref.find("id"); id != ref.end() && id->is_string()) {
                label = id->get<std::string>();
                label.insert(0, 1, '#');  // not "#" + s: g++ 12 warns falsely (-Wrestrict) on that
                auto it = ids.find(id->get<std::string>());
                if (it != ids.end()) target = it->second;
            } else if (auto path = ref.find("path"); path != ref.end() && path->is_string()) {
                label = path->get<std::string>();
                target = FindByPath(label);
            }
        }
        if (!target) Log::Warningf("{}: object '{}': field '{}': no object '{}' to refer to", file, p.objectName, p.field, label);
        // Called with null too, so the field also learns that nothing was found.
        p.assign(target);
    }
    pending.clear();
}

std::shared_ptr<Asset> LoadContext::LoadAsset(const std::string& path, const std::type_info& type) const {
    auto a = Resources::Load(path, type);
    if (!a) Log::Warningf("{}: object '{}': field '{}': no asset '{}'", file, objectName, currentField, path);
    return a;
}

std::size_t SaveContext::HoldAsset(std::shared_ptr<Asset> asset) {
    assets.push_back(std::move(asset));
    return assets.size() - 1;
}

nlohmann::json SaveContext::RefToJson(const Object* target, const GameObject* owner, int indexAmongType) {
    auto it = ids.find(owner);
    nlohmann::json j;
    if (it != ids.end()) {
        j = nlohmann::json{{"id", it->second}};
    } else {
        j = nlohmann::json{{"external", externals.size()}};
        externals.push_back(target->anchor());
        return j;
    }
    // Index 0 is left out, so a reader must take a missing index as 0.
    if (indexAmongType != 0) j["index"] = indexAmongType;
    return j;
}

}  // namespace dm
