// The debug console: what it keeps of the engine's log, the rows its window
// draws with the overlay, and that a console that goes stops listening.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/devtools/DebugConsole.h"
#include "game/devtools/DebugConsoleWindow.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace dm {
namespace {

// Follows a log line from the engine's log through DebugConsole into coloured entries, and from
// there into the rows DebugConsoleWindow lays out when a frame is drawn. The entries sit in static
// lists of the window, with a message and its detail at the same index, so they outlive both the
// console and the engine of a test. That is why they are cleared around each test, and why entry 0
// can be relied on to be the banner.
const std::string kRed = "<color=#A90404FF>";
const std::string kBlue = "<color=#0002FFFF>";
const std::string kBlack = "<color=#000000FF>";

class DebugConsoleRows : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows come from the overlay's drawing, so a render system must be in place before a frame
        // runs.
        RenderSystem::Ensure();
        DebugConsoleWindow::ClearEntries();
    }
    void TearDown() override {
        DebugConsoleWindow::ClearEntries();
        // The limit is static too; without this the value 4 set by one test would carry over into
        // the next.
        DebugConsole::maxEntries = 20;
    }
    // The object is inactive while the component is added, so the flag is set before the console
    // wakes. Waking writes the banner at once, and the banner reports the flags as they are then.
    DebugConsole* MakeConsole(bool warnings = true) {
        GameObject* go = GameObject::Create("Console");
        go->SetActive(false);
        auto* console = go->AddComponent<DebugConsole>();
        console->isWarning = warnings;
        go->SetActive(true);
        return console;
    }
    static const auto& Messages() { return DebugConsoleWindow::messages; }
    static const auto& Details() { return DebugConsoleWindow::details; }

    test::TestEngine t;
};

TEST_F(DebugConsoleRows, KeepsEachKindInItsColourUnderTheBannerAndNeverAsserts) {
    MakeConsole();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "调试测试程序");
    EXPECT_EQ(Details()[0], "已启动！isLog : True; isWarning : True; isError : True; isException : True");

    Log::Error("pipe burst");
    Log::Warning("low water");
    Log::Info("all fine");
    Log::Write(LogLevel::Exception, "thrown");
    Log::Write(LogLevel::Assert, "asserted");
    // The banner and four entries: the Assert line leaves none, although all four flags are on.
    ASSERT_EQ(Messages().size(), 5u);
    EXPECT_EQ(Messages()[1], kRed + "pipe burst</color>");
    EXPECT_EQ(Details()[1], kRed + "</color>");  // no stack trace: the tags with nothing between
    EXPECT_EQ(Messages()[2], kBlue + "low water</color>");
    EXPECT_EQ(Messages()[3], kBlack + "all fine</color>");
    EXPECT_EQ(Messages()[4], kRed + "thrown</color>");

    // The window's rows, numbered by position, as the overlay drew them.
    t.Frame();
    // Only DebugConsole was added by hand, yet the window is found on the same object.
    auto* window = GameObject::Find("Console")->GetComponent<DebugConsoleWindow>();
    ASSERT_NE(window, nullptr);
    const auto& rows = window->rows();
    ASSERT_EQ(rows.size(), Messages().size());
    EXPECT_EQ(rows[0].text, " <1> 调试测试程序 : " + Details()[0]);
    EXPECT_EQ(rows[2].text, " <3> " + kBlue + "low water</color> : " + kBlue + "</color>");
    EXPECT_EQ(rows[0].y, 50.0f);
    EXPECT_EQ(rows[1].y, rows[0].y + rows[0].height);
    EXPECT_EQ(rows[0].width, 600.0f);  // 1280 pixels wide: once 720
    EXPECT_EQ(rows[0].fontSize, 10);
}

TEST_F(DebugConsoleRows, AFlagOffDropsItsKindButTheBannerStillSaysSo) {
    MakeConsole(false);
    EXPECT_EQ(Details()[0], "已启动！isLog : True; isWarning : False; isError : True; isException : True");
    Log::Warning("low water");
    Log::Info("all fine");
    // The dropped warning leaves no gap, so the info line comes directly after the banner.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], kBlack + "all fine</color>");
}

TEST_F(DebugConsoleRows, PastTheLimitEachPassDropsTheOldestAfterTheBanner) {
    DebugConsole::maxEntries = 4;
    MakeConsole();
    for (int i = 1; i <= 5; ++i) Log::Info("m" + std::to_string(i));
    // Logging does not trim: the banner and five lines all stay until frames run.
    ASSERT_EQ(Messages().size(), 6u);
    // The first frame drops m1 and the second m2, which leaves four entries; the third finds
    // nothing over the limit.
    t.Frames(3);  // one entry goes a pass, down to the limit and no further
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages()[0], "调试测试程序");
    EXPECT_EQ(Messages()[1], kBlack + "m3</color>");
    EXPECT_EQ(Messages()[3], kBlack + "m5</color>");
    const auto& rows = GameObject::Find("Console")->GetComponent<DebugConsoleWindow>()->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].text.substr(0, 5), " <2> ");  // numbers are positions, not counts
}

TEST(DebugConsoleWidth, LabelsGrowWithTheScreenWidthInWholeStepsOf720) {
    // The width is divided by 720 and rounded down, then each step gives 600 of label width and 10
    // of font size. So 2160 makes 3 steps, 1800 and 30, while 1920 makes 2.67, cut to 2, giving
    // 1200 and 20.
    for (const auto& [width, labelWidth, font] : {std::tuple{2160, 1800.0f, 30}, std::tuple{1920, 1200.0f, 20}}) {
        // The previous pass's banner survives its engine, so it is removed before the next console
        // adds its own.
        DebugConsoleWindow::ClearEntries();
        test::TestEngineOptions options;
        options.width = width;
        options.height = 1080;
        test::TestEngine wide(options);
        RenderSystem::Ensure();
        GameObject::Create("Console")->AddComponent<DebugConsole>();
        wide.Frame();
        const auto& rows = GameObject::Find("Console")->GetComponent<DebugConsoleWindow>()->rows();
        ASSERT_FALSE(rows.empty()) << width;
        EXPECT_EQ(rows[0].width, labelWidth) << width;
        EXPECT_EQ(rows[0].fontSize, font) << width;
    }
    DebugConsoleWindow::ClearEntries();
}

TEST_F(DebugConsoleRows, AConsoleThatGoesStopsListeningToTheLog) {
    DebugConsole* console = MakeConsole();
    Destroy(console->gameObject());
    // The frame lets the destruction go through before the log is written to again.
    t.Frame();
    // Counted after the console is gone: its entries stay, and only new ones must fail to arrive.
    const std::size_t before = Messages().size();
    Log::Error("after the console");
    EXPECT_EQ(Messages().size(), before);
    // A later console adds its banner to the same entries.
    MakeConsole();
    EXPECT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), "调试测试程序");
}

}  // namespace
}  // namespace dm
