#pragma once
// StorePage: opens this game's page in a store for the rating prompts,
// through the engine's URL opener (http and https links only, never through
// a shell). Whether the page opens is up to the system; a page that cannot
// be opened (no address set for the channel, or one that is not a web link)
// is said in the log, and the caller goes on as if it had opened.
#include "game/app/StoreChannel.h"

#include <string>

namespace dm {

class StorePage {
public:
    static const char* ChannelName(StoreChannel channel);
    // True when the opener took the link. `who` names the caller in the log.
    static bool Open(const std::string& url, StoreChannel channel, const char* who);
};

}  // namespace dm
