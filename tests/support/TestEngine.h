#pragma once
// A headless engine for tests: fixed frame time (1/60 s unless set), a
// temporary data folder removed afterwards, the build's content folder
// (or a fixture's), and helpers to step frames or seconds.
#include "engine/core/Engine.h"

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

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Frames(int n) { engine_->StepFrames(n); }
    void Frame() { engine_->Step(); }
    void Seconds(double s) { engine_->StepSeconds(s); }
    int frame() const { return engine_->time().frameCount; }

private:
    std::string previousDataPath_;
    std::string previousContentPath_;
    std::string previousResourcesRoot_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

// The folder of test fixture files.
std::string FixturePath(const std::string& relative);

}  // namespace dm::test
