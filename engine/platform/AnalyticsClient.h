#pragma once
// The analytics client: the game reports named events, without parameters.
// The default client appends each event as one JSON object to the file
// analytics.jsonl in the player's data folder and writes it to the log.
//
// A failing client throws (std::exception); catching is the caller's job, so
// that the client never decides how the game reacts. Tests install a client of
// their own (one that records or one that throws) with Install.
#include <memory>
#include <string>

namespace dm {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Reports one event. Throws when the event cannot be recorded.
    virtual void LogEvent(const std::string& name);

    // The installed client; the default one until another is installed.
    static AnalyticsClient& Current();
    // Replaces the installed client; null puts the default one back.
    static void Install(std::unique_ptr<AnalyticsClient> client);

    // The file the default client writes to: <persistentDataPath>/analytics.jsonl.
    static std::string EventFilePath();
};

}  // namespace dm
