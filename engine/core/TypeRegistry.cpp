/*
 * Holds a process-wide table of type records and answers lookups by component name or C++ type.
 * Each record finds its own fields and methods by name. Message names are numbered once, and a
 * record remembers per number which method answers it, so repeated sends need no string search.
 * Insert takes ownership of a record and moves the generation on, which tells holders of earlier
 * lookups to search again.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace dm {
namespace {
struct Registry {
    // Owns the records; the two maps hold plain pointers, which stay good when this vector grows
    // because each record sits in its own allocation.
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::string, int> messageIds;
    std::vector<std::string> messageNames;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void MethodInfo::Call(Component* self, const std::string* arg) const { call(static_cast<void*>(self), arg); }

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    // The first match wins here, unlike methods, where the last does.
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

const MethodInfo* TypeInfo::FindMethod(int messageId) const {
    if (messageId < 0) return nullptr;
    // A method declared since (Reflect adds them one by one) may move the others.
    if (memo_.methodCount != methods.size()) {
        memo_.slots.clear();
        memo_.methodCount = methods.size();
    }
    const auto i = static_cast<std::size_t>(messageId);
    if (i >= memo_.slots.size()) memo_.slots.resize(i + 1);
    MethodMemo::Slot& m = memo_.slots[i];
    // A miss is stored too, as known with a null method, so a type that lacks the method is
    // searched only once.
    if (!m.known) {
        m.method = FindMethod(TypeRegistry::MessageName(messageId));
        m.known = true;
    }
    return m.method;
}

int TypeRegistry::MessageId(const std::string& name) {
    Registry& r = R();
    // The new id is the count before insertion, so it is also the index in messageNames: the first
    // name gets 0, the next 1.
    auto [it, added] = r.messageIds.try_emplace(name, static_cast<int>(r.messageNames.size()));
    if (added) r.messageNames.push_back(name);
    return it->second;
}

const std::string& TypeRegistry::MessageName(int id) {
    static const std::string none;
    const auto& names = R().messageNames;
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : none;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    TypeInfo* p = info.get();
    // Plain records are left out of the name map, so only a lookup by type finds them.
    if (p->isComponent) r.byName[p->name] = p;
    r.byType[p->type] = p;
    r.all.push_back(std::move(info));
    // Skips 0 when the counter wraps.
    if (++generation_ == 0) generation_ = 1;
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
