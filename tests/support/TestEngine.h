#pragma once
// A headless engine for tests: fixed frame time (1/60 s unless set), a
// temporary data folder removed afterwards, the build's content folder with
// its generated files (or a fixture's), and helpers to step frames or seconds.
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <memory>
#include <string>

namespace dm::test {

struct TestEngineOptions {
    double frameTime = 1.0 / 60.0;
    std::string contentDir;  // empty: the game's content folder
    std::uint32_t seed = 1;
    int width = 1280;
    int height = 720;
};

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& engine() { return runtime_->engine(); }
    Engine* operator->() { return &runtime_->engine(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Frames(int n) { engine().StepFrames(n); }
    void Frame() { engine().Step(); }
    void Seconds(double s) { engine().StepSeconds(s); }
    int frame() const { return runtime_->engine().time().frameCount; }

private:
    std::string previousDataPath_;
    std::string previousContentPath_;
    std::string previousGeneratedPath_;
    std::string previousResourcesRoot_;
    std::string previousGeneratedRoot_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

// The folder of test fixture files.
std::string FixturePath(const std::string& relative);

}  // namespace dm::test
