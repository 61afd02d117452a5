/*
 * Turns the exception being handled into one Exception-level log entry that says which callback
 * threw and why. LogCallbackException joins the callback's name, the reason and, given an owner,
 * its type and object.
 */
#include "engine/core/Guard.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace dm {
namespace {

std::string TypeNameOf(const Component& c) {
    if (const TypeInfo* info = c.typeInfo()) return info->name;
    return ReadableTypeName(typeid(c));  // a type made in code only
}

// Rethrows the current exception to learn its type. With no exception in flight, a bare throw ends
// the process through std::terminate.
std::string Reason() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void LogCallbackException(const Component* owner, std::string_view callback) {
    const std::string reason = Reason();
    std::string where(callback);
    if (owner) {
        const GameObject* go = owner->gameObject();
        where += " of " + TypeNameOf(*owner) + " on '" + (go ? go->name() : std::string("?")) + "'";
    }
    Log::Write(LogLevel::Exception, where + " threw: " + reason);
}

}  // namespace dm
