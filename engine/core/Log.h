#pragma once
// The engine's log: every message of the game and the engine passes here.
// Subscribers see each entry; tests capture entries with LogCapture.
#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(const std::exception& e);
    // Logs at Assert level when the condition does not hold; returns it.
    static bool Assert(bool condition, std::string_view message);

    template <typename... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // Subscribers are called in the order they were added.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int id);

    // Standard error output of entries (on by default) and a log file.
    static void SetConsole(bool on);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Records every entry written while it lives; used by tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Entries at Error, Assert or Exception level.
    int ErrorCount() const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    int id_;
    std::vector<LogEntry> entries_;
};

}  // namespace dm
