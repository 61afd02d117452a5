/*
 * Checks a link, records it and hands it on to one of three ends: the replacement handler, the log
 * when no windowed engine runs, or a spawned xdg-open. Open() returns true once the link passes
 * the check, even when the spawn then fails, so its result tells of acceptance and not of a page
 * shown. The handler, the record and the child processes live in one function-local state that
 * every method shares, without a lock.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace dm {
namespace {

struct OpenerState {
    UrlOpener::Handler handler;
    std::vector<std::string> opened;
    std::vector<pid_t> children;  // started handlers not yet reaped
};

OpenerState& State() {
    static OpenerState s;
    return s;
}

// Starts xdg-open with the link as its one argument, without a shell.
void LaunchSystemHandler(const std::string& url) {
    OpenerState& s = State();
    // Handlers started earlier have usually ended by now: reap them.
    std::erase_if(s.children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("URL opener: cannot start xdg-open for " + url);
        return;
    }
    s.children.push_back(pid);
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsWebLink(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() > 8192) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    // A host must follow the scheme ("http:///path" and "http://" have none).
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("URL opener: refused \"" + url.substr(0, 200) + "\": only http and https links are opened");
        return false;
    }
    OpenerState& s = State();
    s.opened.push_back(url);
    if (s.handler) {
        s.handler(url);
        return true;
    }
    const Engine* engine = Engine::Current();
    if (!engine || engine->options().headless) {
        Log::Info("URL opener: " + url + " (headless: not opened)");
        return true;
    }
    Log::Info("URL opener: " + url);
    LaunchSystemHandler(url);
    return true;
}

void UrlOpener::SetHandler(Handler handler) { State().handler = std::move(handler); }

const std::vector<std::string>& UrlOpener::Opened() { return State().opened; }

void UrlOpener::ClearOpened() { State().opened.clear(); }

}  // namespace dm
