#pragma once
// Reflected descriptions of component types and plain records: their data
// fields (read from and written to scene files and templates) and the
// methods that data and messages can call by name.
#include <nlohmann/json.hpp>

#include <cstdint>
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
class FieldReadContext;
class FieldWriteContext;

struct FieldInfo {
    std::string name;
    // Returns false with a reason when the value is of the wrong kind.
    std::function<bool(void* self, const nlohmann::json& value, FieldReadContext& ctx, std::string& error)> read;
    std::function<void(const void* self, nlohmann::json& out, FieldWriteContext& ctx)> write;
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
    // The same for a message name known by its id (TypeRegistry::MessageId),
    // looked up once per type and remembered until a method is declared.
    const MethodInfo* FindMethod(int messageId) const;

private:
    // By message id. It points into `methods`, so a copy of the record starts without it.
    struct MethodMemo {
        struct Slot {
            bool known = false;
            const MethodInfo* method = nullptr;
        };
        std::vector<Slot> slots;
        std::size_t methodCount = 0;  // methods.size() when the slots were filled
        MethodMemo() = default;
        MethodMemo(const MethodMemo&) {}
        MethodMemo& operator=(const MethodMemo&) {
            slots.clear();
            methodCount = 0;
            return *this;
        }
    };
    mutable MethodMemo memo_;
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
    // Changes whenever a type is registered, so that a type record found
    // earlier may be kept until then. Never 0.
    static std::uint32_t generation() { return generation_; }
    // A small number that stands for a message (method) name, the same for
    // the same name for as long as the program runs.
    static int MessageId(const std::string& name);
    static const std::string& MessageName(int id);

private:
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    inline static std::uint32_t generation_ = 1;
    static TypeInfo* FindMutable(const std::type_info& type);
};

}  // namespace dm
