/*
 * Stands in for the phone's native side by logging each call and then appending it to one
 * process-wide list. Calls() returns that list itself, so a reference held by a caller sees later
 * calls and is emptied by ClearCalls.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/core/Log.h"

namespace dm {
namespace {

std::vector<NativeCall>& Record() {
    static std::vector<NativeCall> calls;
    return calls;
}

// Method "show" with arguments "a" and "b" reads: native call: show("a", "b").
std::string Describe(const NativeCall& call) {
    std::string text = "native call: " + call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"' + call.args[i] + '"';
    }
    return text + ")";
}

}  // namespace

void NativeBridge::Call(const std::string& method) { Call(method, {}); }

void NativeBridge::Call(const std::string& method, const std::vector<std::string>& args) {
    NativeCall call{method, args};
    // Described before the move below empties the call.
    Log::Info(Describe(call));
    Record().push_back(std::move(call));
}

const std::vector<NativeCall>& NativeBridge::Calls() { return Record(); }

void NativeBridge::ClearCalls() { Record().clear(); }

}  // namespace dm
