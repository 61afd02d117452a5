/*
 * Keeps facts about the running game in one process-wide AppState, which the static Application
 * methods read and write. State() builds it on first use, so it is ready even for a call made
 * while other statics are being set up. The path getters that return references point into that
 * state, so a later setter changes what the caller sees through them. The quit flag is the one
 * atomic field, as a quit request may come from another thread.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <pwd.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace dm {
namespace {

// Apple's compilers define __APPLE__ for phones and desktops alike, so TARGET_OS_IPHONE has to
// split that branch. Without the Android branch, an Android build would fall through to
// LinuxPlayer.
constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IPhonePlayer;
#else
    return RuntimePlatform::OSXPlayer;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

struct AppState {
    RuntimePlatform platform = BuildPlatform();
    int targetFrameRate = -1;
    // Quit may come from another thread (a window-close callback, a signal watcher).
    std::atomic<bool> quit{false};
    std::string contentPath;
    std::string generatedPath;
    // Computed on first use, so the environment is read when the game asks.
    std::optional<std::string> dataPath;
};

AppState& State() {
    static AppState state;
    return state;
}

// A variable set to an empty string counts as unset, so HOME="" falls through to the password
// database in DefaultDataPath.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

const std::string& Application::contentPath() { return State().contentPath; }
void Application::SetContentPath(const std::string& dir) { State().contentPath = dir; }

const std::string& Application::generatedPath() { return State().generatedPath; }
void Application::SetGeneratedPath(const std::string& dir) { State().generatedPath = dir; }

std::string Application::streamingAssetsPath() {
    // With a generated folder of /b/gen the result is /b/gen/StreamingAssets; with none and a
    // content folder of /g it is /g/StreamingAssets.
    const AppState& s = State();
    return (std::filesystem::path(s.generatedPath.empty() ? s.contentPath : s.generatedPath) / "StreamingAssets")
        .string();
}

std::string Application::ExecutableFolder() {
#if defined(__linux__)
    std::error_code ec;
    // The link names the running binary, so /opt/game/bin/app gives /opt/game/bin, whatever the
    // working directory is. When it cannot be read, the empty result below is returned.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
#endif
    return {};
}

const std::string& Application::persistentDataPath() {
    AppState& s = State();
    // Worked out once and then kept, so later changes to the environment do not move the folder. A
    // path set beforehand, even an empty one, fills the optional and skips this.
    if (!s.dataPath) s.dataPath = DefaultDataPath();
    return *s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& dir) { State().dataPath = dir; }

std::string Application::DefaultDataPath() {
    namespace fs = std::filesystem;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "dinomath").string();
    fs::path home;
    if (const char* env = NonEmptyEnv("HOME")) {
        home = env;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return (home / ".local/share/dinomath").string();
}

}  // namespace dm
