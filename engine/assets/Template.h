#pragma once
// A template: a tree of objects in the JSON form of scene files, made into
// live objects by Instantiate.
#include "engine/assets/Asset.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace dm {

class GameObject;
class Transform;

class Template : public Asset {
public:
    // Parses a template file; logs the file, line and column and returns null
    // when it does not parse or has no single root object.
    static std::shared_ptr<Template> FromFile(const std::string& file);
    static std::shared_ptr<Template> FromJson(nlohmann::json root, const std::string& source);

    const nlohmann::json& root() const { return root_; }
    const std::string& source() const { return source_; }

    // Told the root of every tree built from this template (an asset bundle
    // keeps track of the objects made from its templates).
    void SetInstantiateObserver(std::function<void(GameObject*)> observer) { observer_ = std::move(observer); }
    const std::function<void(GameObject*)>& instantiateObserver() const { return observer_; }

private:
    nlohmann::json root_;
    std::string source_;
    std::function<void(GameObject*)> observer_;
};

// Builds a fresh, awake tree from a template, under `parent` (local values
// as in the template) or at the root of the active scene.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& tmpl, Transform* parent = nullptr);
// Copies a live object and its children; references inside the copied tree
// point into the copy, references outside it stay as they are.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace dm
