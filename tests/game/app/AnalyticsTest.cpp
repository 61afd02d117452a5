// Analytics events: LogEvent hands names to the installed client and survives
// one that throws; SceneAnalytics reports entering and leaving a screen under
// the active scene's name.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/AnalyticsClient.h"
#include "game/app/AnalyticsLog.h"
#include "game/app/SceneAnalytics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dm {
namespace {

// Routes event names into test clients and compares what arrived: one client appends each name to
// the fixture's vector, the other throws on each event. Tests build their engine first and install
// the client after it. The log tests read the outcome through LogCapture, while the scene tests
// drive SceneAnalytics by loading scenes or by switching and destroying an object. The engine is
// local to the test body, so it shuts down before TearDown swaps the client out.
struct RecordingClient : AnalyticsClient {
    explicit RecordingClient(std::vector<std::string>* s) : seen(s) {}
    void LogEvent(const std::string& name) override { seen->push_back(name); }
    // Borrowed, not owned: the vector is a fixture member, so it is still there when the local
    // engine shuts down and TearDown replaces the client.
    std::vector<std::string>* seen;
};

struct ThrowingClient : AnalyticsClient {
    void LogEvent(const std::string& name) override {
        // An int slips past a handler for std::exception, so surviving this event takes a
        // catch-all.
        if (name == "odd") throw 42;  // not even a std::exception
        throw std::runtime_error("offline: " + name);
    }
};

// Installs a client for one test and puts the default back afterwards.
class AnalyticsTest : public ::testing::Test {
protected:
    void TearDown() override { AnalyticsClient::Install(nullptr); }
    std::vector<std::string> seen;
};

TEST_F(AnalyticsTest, LogEventHandsTheNameOnUnchanged) {
    test::TestEngine t;
    AnalyticsClient::Install(std::make_unique<RecordingClient>(&seen));
    AnalyticsLog::LogEvent("进入岛屿_3_箱子关卡_10");
    AnalyticsLog::LogEvent("");
    AnalyticsLog::LogEvent("onclick_Star Puzzle");
    EXPECT_EQ(seen, (std::vector<std::string>{"进入岛屿_3_箱子关卡_10", "", "onclick_Star Puzzle"}));
}

TEST_F(AnalyticsTest, AThrowingClientCostsOneInfoLinePerEvent) {
    test::TestEngine t;
    AnalyticsClient::Install(std::make_unique<ThrowingClient>());
    LogCapture log;
    AnalyticsLog::LogEvent("Enter_title");
    AnalyticsLog::LogEvent("odd");
    AnalyticsLog::LogEvent("Exit_title");
    ASSERT_EQ(log.Entries().size(), 3u);
    for (const LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.level, LogLevel::Info);
        // Searching backwards from position 0 can match only at index 0, which makes this a
        // starts-with check.
        EXPECT_EQ(e.message.rfind("AnalyticsClient error: ", 0), 0u) << e.message;
    }
    EXPECT_TRUE(log.Contains("offline: Enter_title"));
    EXPECT_TRUE(log.Contains("offline: Exit_title"));
    // The game goes on: frames run and nothing else was logged.
    t.Frames(3);
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(AnalyticsTest, DefaultClientFailureIsCaughtToo) {
    test::TestEngine t;
    AnalyticsClient::Install(nullptr);
    // A directory standing where the event file belongs makes opening it fail whatever rights the
    // user has, which a permission change would not do for root.
    std::filesystem::create_directories(AnalyticsClient::EventFilePath());  // unwritable
    LogCapture log;
    AnalyticsLog::LogEvent("Enter_title");
    EXPECT_EQ(log.Count(LogLevel::Info), 2);  // the client's own line, then the failure
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AnalyticsClient error: cannot open"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A content folder of two scenes; "alpha" carries SceneAnalytics on an object
// whose own name differs from the scene's.
std::filesystem::path WriteTwoScenes() {
    const auto dir = test::MakeTempDir("dinomath-analytics");
    std::filesystem::create_directories(dir / "Scenes");
    std::filesystem::create_directories(dir / "Resources");
    std::ofstream(dir / "scenes.json") << R"({"first": "alpha", "scenes": ["alpha", "beta"]})";
    std::ofstream(dir / "Scenes/alpha.scene.json")
        << R"({"objects": [{"name": "Counter", "components": [{"type": "SceneAnalytics"}]}]})";
    std::ofstream(dir / "Scenes/beta.scene.json") << R"({"objects": [{"name": "Other"}]})";
    return dir;
}

TEST_F(AnalyticsTest, SceneSendsOneEnterWhenItLoadsAndOneExitWhenItIsUnloaded) {
    const auto content = WriteTwoScenes();
    {
        test::TestEngine t({.contentDir = content.string()});
        AnalyticsClient::Install(std::make_unique<RecordingClient>(&seen));
        ASSERT_TRUE(t->scenes().LoadScene("alpha"));
        t.Frames(2);
        EXPECT_EQ(seen, std::vector<std::string>{"Enter_alpha"});
        // Nothing in beta carries SceneAnalytics, so the load adds alpha's exit and no
        // "Enter_beta".
        ASSERT_TRUE(t->scenes().LoadScene("beta"));
        t.Frames(2);
        EXPECT_EQ(seen, (std::vector<std::string>{"Enter_alpha", "Exit_alpha"}));
    }
    // Removed after the inner scope, once the engine that uses the folder is gone.
    std::filesystem::remove_all(content);
}

TEST_F(AnalyticsTest, EnablingAgainSendsEnterAgainAndDisablingSendsNothing) {
    test::TestEngine t;
    AnalyticsClient::Install(std::make_unique<RecordingClient>(&seen));
    const std::string scene = t->scenes().GetActiveScene().name;
    GameObject* go = GameObject::Create("Tracker");
    go->AddComponent<SceneAnalytics>();
    go->SetActive(false);
    go->SetActive(true);
    // The first enter comes from AddComponent on an active object, the second from
    // SetActive(true). An exit sent on disabling would stand between them and break the
    // comparison.
    EXPECT_EQ(seen, (std::vector<std::string>{"Enter_" + scene, "Enter_" + scene}));
    Destroy(go);
    t.Frame();
    EXPECT_EQ(seen.back(), "Exit_" + scene);
    // Two enters and one exit make three.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace dm
