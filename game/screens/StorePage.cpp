/*
 * Turns a store address into a request to the URL opener and reports failure twice over: as a
 * false result for the caller and as a warning that names the caller and the channel.
 */
#include "game/screens/StorePage.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace dm {

const char* StorePage::ChannelName(StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree: return "GoogleFree";
        case StoreChannel::GooglePaid: return "GooglePaid";
        case StoreChannel::AmazonFree: return "AmazonFree";
        case StoreChannel::AmazonPaid: return "AmazonPaid";
        case StoreChannel::HuaWeiFree: return "HuaWeiFree";
        case StoreChannel::HuaWeiPaid: return "HuaWeiPaid";
        case StoreChannel::ApplePay: return "ApplePay";
    }
    // Reached only by a value outside the enumerators above, so the log text stays valid for a bad
    // cast.
    return "an unknown store channel";
}

bool StorePage::Open(const std::string& url, StoreChannel channel, const char* who) {
    if (url.empty()) {
        Log::Warningf("{}: the store page could not be opened: the hub sets no store page for {}", who,
                      ChannelName(channel));
        return false;
    }
    if (!UrlOpener::Open(url)) {
        // At most the first 200 characters go into the log; a shorter link is shown whole.
        Log::Warningf("{}: the store page of {} could not be opened: \"{}\" is not an http or https link", who,
                      ChannelName(channel), url.substr(0, 200));
        return false;
    }
    return true;
}

}  // namespace dm
