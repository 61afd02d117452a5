#pragma once
// Calls the game makes to the phone's native side: the current activity's
// methods, by name. On a phone they would go to that side; on desktop there is
// none, so each call is logged and recorded, and tests read the record.
#include <string>
#include <vector>

namespace dm {

struct NativeCall {
    std::string method;
    std::vector<std::string> args;

    bool operator==(const NativeCall&) const = default;
};

class NativeBridge {
public:
    // Calls the activity's method without arguments.
    static void Call(const std::string& method);
    // Calls the activity's method with string arguments.
    static void Call(const std::string& method, const std::vector<std::string>& args);

    // Every call made since the start of the run or the last ClearCalls, in order.
    static const std::vector<NativeCall>& Calls();
    static void ClearCalls();
};

}  // namespace dm
