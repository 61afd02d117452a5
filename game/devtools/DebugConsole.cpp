/*
 * Feeds engine log messages into the two static lists that DebugConsoleWindow draws. Awake
 * subscribes HandleLog, which drops the kinds that are switched off and wraps the rest in a colour
 * tag. AddEntry appends to both lists, so that one index names one entry, and OnDestroy ends the
 * subscription.
 */
#include "game/devtools/DebugConsole.h"

#include "engine/core/GameObject.h"
#include "game/devtools/DebugConsoleWindow.h"

namespace dm {

// The banner counts towards this limit, and the window raises a value below 1 to 1.
int DebugConsole::maxEntries = 20;

namespace {

// The colour a kind of entry is written in; null for a kind that is never kept.
const char* OpeningTag(LogLevel type) {
    switch (type) {
        case LogLevel::Error: return "<color=#A90404FF>";
        case LogLevel::Warning: return "<color=#0002FFFF>";
        case LogLevel::Info: return "<color=#000000FF>";
        case LogLevel::Exception: return "<color=#A90404FF>";
        case LogLevel::Assert: return nullptr;
    }
    return nullptr;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void DebugConsole::Describe(Reflect<DebugConsole>& r) {
    r.Field("isError", &DebugConsole::isError);
    r.Field("isLog", &DebugConsole::isLog);
    r.Field("isWarning", &DebugConsole::isWarning);
    r.Field("isException", &DebugConsole::isException);
    r.Field("_WindowOver", &DebugConsole::windowOver);
}

std::string DebugConsole::BannerDetail() const {
    return std::string("已启动！") + "isLog : " + TrueFalse(isLog) + "; isWarning : " + TrueFalse(isWarning) +
           "; isError : " + TrueFalse(isError) + "; isException : " + TrueFalse(isException);
}

void DebugConsole::Awake() {
    // The log holds this handler, not the console, so it captures a handle and does nothing once
    // the console is gone.
    Ref<DebugConsole> self(this);
    subscription_ = Log::Subscribe([self](const LogEntry& entry) {
        if (DebugConsole* console = self.Get()) console->HandleLog(entry.message, std::string(), entry.level);
    });
    if (!GetComponent<DebugConsoleWindow>()) gameObject()->AddComponent<DebugConsoleWindow>();
    // Calls AddEntry directly, so no flag can filter the banner and it carries no colour tag.
    AddEntry(kBannerTitle, BannerDetail());
}

void DebugConsole::OnDestroy() {
    // The log outlives every scene: a console that goes takes its handler with it.
    if (subscription_ != 0) Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void DebugConsole::HandleLog(const std::string& message, const std::string& stackTrace, LogLevel type) {
    const char* tag = OpeningTag(type);
    if (!tag) return;
    const bool keep = (type == LogLevel::Error && isError) || (type == LogLevel::Warning && isWarning) ||
                      (type == LogLevel::Info && isLog) || (type == LogLevel::Exception && isException);
    if (!keep) return;
    // An error "disk full" is stored as "<color=#A90404FF>disk full</color>"; with an empty stack
    // trace the detail is just the bare pair of tags.
    AddEntry(tag + message + "</color>", tag + stackTrace + "</color>");
}

void DebugConsole::AddEntry(const std::string& message, const std::string& detail) {
    DebugConsoleWindow::messages.push_back(message);
    DebugConsoleWindow::details.push_back(detail);
}

}  // namespace dm
