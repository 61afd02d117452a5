/*
 * Writes each event as one line of JSON to the log and to the end of a file, through a replaceable
 * client shared by the whole process.
 */
#include "engine/platform/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace dm {
namespace {

// The default client is made on first use, so there is one before any Install.
std::unique_ptr<AnalyticsClient>& Installed() {
    static std::unique_ptr<AnalyticsClient> client = std::make_unique<AnalyticsClient>();
    return client;
}

}  // namespace

void AnalyticsClient::LogEvent(const std::string& name) {
    // Names come from the game and may carry any bytes: bad UTF-8 is replaced
    // rather than breaking the line or throwing from the writer.
    const nlohmann::json line = {{"event", name}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Info("analytics: " + text);

    const std::filesystem::path file = EventFilePath();
    std::error_code ec;
    // The error code is not checked here, because a missing folder shows up when the file fails to
    // open.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps the line ending a bare newline on Windows too.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error("cannot open " + file.string());
    out << text << '\n';
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

AnalyticsClient& AnalyticsClient::Current() { return *Installed(); }

// Null brings back the default client. The old client is destroyed, so references from Current
// must not be kept across this call.
void AnalyticsClient::Install(std::unique_ptr<AnalyticsClient> client) {
    Installed() = client ? std::move(client) : std::make_unique<AnalyticsClient>();
}

std::string AnalyticsClient::EventFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

}  // namespace dm
