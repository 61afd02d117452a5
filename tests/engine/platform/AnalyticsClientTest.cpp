// The default analytics client writes one JSON object a line to the data
// folder and to the log; an installed client replaces it until reset.
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/Application.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dm {
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsClient, AppendsEachEventAsAJsonLineAndLogsIt) {
    test::TestEngine t;
    AnalyticsClient::Install(nullptr);
    LogCapture log;
    // Quotes, Chinese text and bytes that are not UTF-8 all keep the file one valid object a line.
    AnalyticsClient::Current().LogEvent("Enter_title");
    AnalyticsClient::Current().LogEvent("进入岛屿_1_箱子关卡_2");
    AnalyticsClient::Current().LogEvent("say \"hi\"\n");
    AnalyticsClient::Current().LogEvent(std::string("bad\xff"));

    const std::string file = AnalyticsClient::EventFilePath();
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(Application::persistentDataPath()));
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Enter_title");
    EXPECT_EQ(lines[1]["event"], "进入岛屿_1_箱子关卡_2");
    EXPECT_EQ(lines[2]["event"], "say \"hi\"\n");
    EXPECT_EQ(lines[3]["event"], "bad\xef\xbf\xbd");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Enter_title"));
}

TEST(AnalyticsClient, UnwritableFileThrowsForTheCallerToCatch) {
    test::TestEngine t;
    AnalyticsClient::Install(nullptr);
    // A folder where the file should be makes every write fail.
    std::filesystem::create_directories(AnalyticsClient::EventFilePath());
    EXPECT_THROW(AnalyticsClient::Current().LogEvent("Enter_title"), std::exception);
}

TEST(AnalyticsClient, InstalledClientReplacesTheDefaultUntilReset) {
    struct Recording : AnalyticsClient {
        std::vector<std::string>* seen;
        explicit Recording(std::vector<std::string>* s) : seen(s) {}
        void LogEvent(const std::string& name) override { seen->push_back(name); }
    };
    test::TestEngine t;
    std::vector<std::string> seen;
    AnalyticsClient::Install(std::make_unique<Recording>(&seen));
    AnalyticsClient::Current().LogEvent("a");
    AnalyticsClient::Install(nullptr);
    AnalyticsClient::Current().LogEvent("b");
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_EQ(ReadLines(AnalyticsClient::EventFilePath()).size(), 1u);
}

}  // namespace
}  // namespace dm
