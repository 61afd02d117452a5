#pragma once
// Callbacks of the frame (a behaviour's Update, a named call, a contact or
// touch notice, a tween's completion) run through Guarded: an exception that
// escapes one is logged at exception level, naming the callback, the
// component's type and its object, and goes no further. One failing
// behaviour then costs its own step, never the frame or the process.
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace dm {

class Component;

// Logs the exception being handled; call it only inside a catch block.
// `owner` may be null (a callback that belongs to no component).
void LogCallbackException(const Component* owner, std::string_view callback);

// The C++ name of a type, readable ("dm::TweenSystem").
std::string ReadableTypeName(const std::type_info& type);

// Runs `f`; false when it threw (and the exception was logged).
template <typename F>
bool Guarded(const Component* owner, std::string_view callback, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        LogCallbackException(owner, callback);
        return false;
    }
}

}  // namespace dm
