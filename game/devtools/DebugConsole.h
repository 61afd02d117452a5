#pragma once
// DebugConsole: put on a scene object to read the engine's log on the
// device. When it is made it subscribes to the log, adds a
// DebugConsoleWindow to its object and adds the start banner; each message
// of a kind its flags keep becomes an entry coloured by its kind (errors and
// exceptions dark red, warnings blue, plain messages black; assertions are
// never kept). The entries are shared by every console and window of the
// run. The subscription ends when the console goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

#include <string>

namespace dm {

class DebugConsole : public Behaviour {
public:
    static void Describe(Reflect<DebugConsole>& r);

    static constexpr const char* kBannerTitle = "调试测试程序";
    static int maxEntries;

    bool isError = true;
    bool isLog = true;
    bool isWarning = true;
    bool isException = true;

    // One log message; our log has no stack traces, so `stackTrace` is empty.
    void HandleLog(const std::string& message, const std::string& stackTrace, LogLevel type);
    static void AddEntry(const std::string& message, const std::string& detail);
    // The banner's second text for the flags as they are.
    std::string BannerDetail() const;

    void Awake() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
};

}  // namespace dm
