/*
 * Passes each entry to standard error, then to the log file, then to the subscribed handlers, all
 * held in one process-wide LogState. A message written by a handler still reaches the console and
 * the file, but no handler sees it. LogCapture is itself such a subscriber, from its constructor
 * to its destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace dm {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Handler>> handlers;
    int nextId = 1;
    bool console = true;
    std::ofstream file;
    bool writing = false;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Assert: return "assert";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    LogEntry entry{level, std::string(message)};
    if (s.console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << entry.message << '\n';
        // Flushed after each entry, so that the last lines are in the file even if the process
        // then crashes.
        s.file.flush();
    }
    // A handler that logs must not recurse into the handlers for ever.
    if (s.writing) return;
    // Clears the flag on the way out even when a handler throws; left set, it would silence the
    // handlers from then on.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{s.writing};
    s.writing = true;
    // A handler removed during the loop still gets this entry, so what it captured must outlive
    // the call.
    auto handlers = s.handlers;  // a handler may unsubscribe while called
    for (auto& [id, h] : handlers) h(entry);
}

void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

bool Log::Assert(bool condition, std::string_view message) {
    if (!condition) Write(LogLevel::Assert, message);
    return condition;
}

int Log::Subscribe(Handler handler) {
    LogState& s = State();
    int id = s.nextId++;
    s.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Log::Unsubscribe(int id) {
    auto& h = State().handlers;
    std::erase_if(h, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) { State().console = on; }

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    // Opening a stream that already has a file open fails, so the old file is closed first.
    // Truncation drops what the new path held before.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile() { State().file.close(); }

LogCapture::LogCapture() {
    // The handler keeps this object's address, which is why a LogCapture can't be copied.
    id_ = Log::Subscribe([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::Unsubscribe(id_); }

int LogCapture::ErrorCount() const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == LogLevel::Error || e.level == LogLevel::Assert || e.level == LogLevel::Exception) ++n;
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace dm
