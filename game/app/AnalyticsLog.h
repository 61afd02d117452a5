#pragma once
// The one way the game sends analytics events: a name, no parameters. A
// failing analytics client never disturbs the game: its failure costs one
// info line in the log and the event is dropped (not retried or queued).
#include "engine/core/Behaviour.h"

#include <string>

namespace dm {

class AnalyticsLog : public Behaviour {
public:
    // Everything is class-wide; no instance is needed.
    static void LogEvent(const std::string& name);
};

}  // namespace dm
