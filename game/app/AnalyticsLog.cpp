/*
 * Passes an event name to the current analytics client and catches whatever the client throws, so
 * that its exceptions do not reach LogEvent's caller.
 */
#include "game/app/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"

#include <exception>

namespace dm {

void AnalyticsLog::LogEvent(const std::string& name) {
    try {
        AnalyticsClient::Current().LogEvent(name);
    } catch (const std::exception& e) {
        Log::Info(std::string("AnalyticsClient error: ") + e.what());
    } catch (...) {
        Log::Info("AnalyticsClient error: unknown failure");
    }
}

}  // namespace dm
