#pragma once
// Reflected descriptions of component types and plain records: their data
// fields (read from and written to scene files and templates) and the
// methods that data and messages can call by name.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace dm {

class Component;
class GameObject;
class Object;
struct LoadContext;
struct SaveContext;

struct FieldInfo {
    std::string name;
    // Returns false with a reason when the value is of the wrong kind.
    std::function<bool(void* self, const nlohmann::json& value, LoadContext& ctx, std::string& error)> read;
    std::function<void(const void* self, nlohmann::json& out, SaveContext& ctx)> write;
};

struct MethodInfo {
    std::string name;
    std::function<void(void* self, const std::string* arg)> call;
    void Call(Component* self, const std::string* arg = nullptr) const;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

class TypeRegistry {
public:
    // Registers a component type under a name for scene files and templates.
    template <typename T>
    static TypeInfo& RegisterComponent(const std::string& name);
    // The description of a plain record, built on first use.
    template <typename T>
    static const TypeInfo& Record();

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(const std::type_info& type);
    static bool IsRegistered(const std::string& name) { return Find(name) != nullptr; }

private:
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    static TypeInfo* FindMutable(const std::type_info& type);
};

}  // namespace dm
