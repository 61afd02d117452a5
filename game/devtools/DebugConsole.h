#pragma once
// DebugConsole: put on a scene object to read the engine's log on the
// device. When it is made it subscribes to the log, adds a
// DebugConsoleWindow to its object and adds the start banner; each message
// of a kind its flags keep becomes an entry coloured by its kind (errors and
// exceptions dark red, warnings blue, plain messages black; assertions are
// never kept; the banner and any text without a colour are written in dark
// ink). The entries are shared by every console and window of the run. The
// subscription ends when the console goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class GameObject;

class DebugConsole : public Behaviour {
public:
    static void Describe(Reflect<DebugConsole>& r);

    static constexpr const char* kBannerTitle = "调试测试程序";
    static int maxEntries;

    bool isError = true;
    bool isLog = true;
    bool isWarning = true;
    bool isException = true;
    // Where the window lies: over the upper half of this object's sprite as
    // the main camera shows it (a scene whose own numbers sit at the upper
    // left keeps them clear so); unset, over the upper left of the screen.
    Ref<GameObject> windowOver;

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
