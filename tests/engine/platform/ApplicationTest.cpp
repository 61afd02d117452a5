/*
 * Checks the process-wide settings of Application: its folders, platform, frame rate and quit
 * flag. The fixture saves the paths and the platform before each test and restores them
 * afterwards, so the tests can overwrite them freely and run in any order. Environment variables
 * are guarded separately, by a scoped helper inside the one test that changes them.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace dm {
namespace {

// Sets or clears an environment variable and puts the old value back.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        // The value is copied because the pointer from getenv may go stale once setenv runs. An
        // unset variable leaves old_ empty, which is not the same as one set to an empty string.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    void Set(const char* value) { setenv(name_, value, 1); }
    void Clear() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Application is process-wide: each test puts back what it changed.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_ = Application::contentPath();
        generated_ = Application::generatedPath();
        data_ = Application::persistentDataPath();
        platform_ = Application::platform();
    }
    void TearDown() override {
        Application::SetContentPath(content_);
        Application::SetGeneratedPath(generated_);
        Application::SetPersistentDataPath(data_);
        Application::SetPlatform(platform_);
        // Frame rate and quit flag are not saved but set to fixed values, the same ones
        // FrameRateAndQuitRequest expects to start from.
        Application::SetTargetFrameRate(-1);
        Application::ResetQuit();
    }

private:
    std::string content_, generated_, data_;
    RuntimePlatform platform_{};
};

TEST_F(ApplicationTest, FoldersDeriveFromTheContentPath) {
    // A generated path takes over the bundle folder, as the end of this test shows, so it must be
    // empty for the content path to count.
    Application::SetGeneratedPath("");
    Application::SetContentPath("/games/dino");
    EXPECT_EQ(Application::contentPath(), "/games/dino");
    EXPECT_EQ(Application::streamingAssetsPath(), "/games/dino/StreamingAssets");
    Application::SetContentPath("/games/dino/");
    EXPECT_EQ(Application::streamingAssetsPath(), "/games/dino/StreamingAssets");

    // A build folder's bundles are among its generated files.
    Application::SetGeneratedPath("/build/generated");
    // The trailing slash is returned as it was set; it is only when the subfolder is joined on
    // that no second slash appears.
    EXPECT_EQ(Application::contentPath(), "/games/dino/");
    EXPECT_EQ(Application::streamingAssetsPath(), "/build/generated/StreamingAssets");
}

TEST_F(ApplicationTest, DataPathDefaultsToTheUsersDataFolder) {
    EXPECT_EQ(Application::persistentDataPath(), Application::DefaultDataPath());

    EnvVar xdg("XDG_DATA_HOME");
    EnvVar home("HOME");
    home.Set("/home/kid");
    xdg.Set("/data/xdg");
    EXPECT_EQ(Application::DefaultDataPath(), "/data/xdg/dinomath");
    // An empty or relative XDG_DATA_HOME counts as not set, and the folder under HOME is used
    // instead.
    for (const char* ignored : {"", "relative/dir"}) {
        xdg.Set(ignored);
        EXPECT_EQ(Application::DefaultDataPath(), "/home/kid/.local/share/dinomath") << "XDG_DATA_HOME=" << ignored;
    }
    xdg.Clear();
    EXPECT_EQ(Application::DefaultDataPath(), "/home/kid/.local/share/dinomath");

    Application::SetPersistentDataPath("/tmp/dino-save");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/dino-save");
}

TEST_F(ApplicationTest, PlatformCanBePretended) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Holds only while nothing has called SetPlatform yet. Android also defines __linux__, hence
    // the second half of the condition.
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
#endif
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
}

TEST_F(ApplicationTest, FrameRateAndQuitRequest) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);

    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit only raises a flag that can be read and lowered again; the process runs on.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace dm
