#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace dm {
namespace {
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void MethodInfo::Call(Component* self, const std::string* arg) const { call(static_cast<void*>(self), arg); }

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    // The last declared wins, so that a derived type can replace a base's method.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    TypeInfo* p = info.get();
    if (p->isComponent) r.byName[p->name] = p;
    r.byType[p->type] = p;
    r.all.push_back(std::move(info));
    return *p;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& m = R().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) { return FindMutable(type); }

TypeInfo* TypeRegistry::FindMutable(const std::type_info& type) {
    auto& m = R().byType;
    auto it = m.find(std::type_index(type));
    return it == m.end() ? nullptr : it->second;
}

}  // namespace dm
