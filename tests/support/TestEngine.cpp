#include "tests/support/TestEngine.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/DownloadCache.h"
#include "engine/platform/Network.h"
#include "engine/platform/Application.h"
#include "game/Game.h"
#include "game/app/SaveData.h"

#include <atomic>
#include <unistd.h>

namespace dm::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string FixturePath(const std::string& relative) { return std::string(DINOMATH_TEST_FIXTURES) + "/" + relative; }

TestEngine::TestEngine(TestEngineOptions options)
    : previousDataPath_(Application::persistentDataPath()),
      previousContentPath_(Application::contentPath()),
      previousGeneratedPath_(Application::generatedPath()),
      previousResourcesRoot_(Resources::root()),
      previousGeneratedRoot_(Resources::generatedRoot()) {
    RegisterGameTypes();
    dataDir_ = MakeTempDir("dinomath-test");
    EngineOptions eo;
    eo.headless = true;
    eo.frameTime = options.frameTime;
    eo.contentDir = options.contentDir;
    eo.dataDir = dataDir_.string();
    eo.seed = options.seed;
    eo.width = options.width;
    eo.height = options.height;
    runtime_ = std::make_unique<Runtime>(eo);
}

TestEngine::~TestEngine() {
    // Settings a test may change go back to how a fresh run has them.
    AssetBundle::UnloadAll(false);
    runtime_.reset();
    Network::SetReachable(true);
    SaveData::ForgetSession();
    DownloadCache::SetFolder("");
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    Application::SetTargetFrameRate(-1);
    Application::SetPersistentDataPath(previousDataPath_);
    // The engine points these process-wide paths at its content folder (a
    // fixture's, often in a folder removed after the test); the next test
    // must find them as a fresh process has them.
    Application::SetContentPath(previousContentPath_);
    Application::SetGeneratedPath(previousGeneratedPath_);
    Resources::SetRoot(previousResourcesRoot_, previousGeneratedRoot_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace dm::test
