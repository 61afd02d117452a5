// The advert feed, as the web server sends it: read, then every channel's
// choices made from it as the more-apps page makes them.
#include "game/adverts/AdFeed.h"
#include "engine/core/Random.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::fuzz::QuietLog();
    dm::AdMessage feed;
    std::string error;
    if (!dm::AdFeed::Parse(dm::fuzz::Text(data, size), feed, error)) return 0;
    dm::Random::InitState(1);
    for (int c = 0; c < 8; ++c) {
        const auto channel = static_cast<dm::StoreChannel>(c);
        std::int32_t most = dm::AdFeed::ChannelMax(feed, channel);
        (void)dm::AdFeed::AdvertisedId(dm::AdFeed::ChannelList(feed, channel), 1);
        const dm::AdFeed::Draw draw = dm::AdFeed::RandomDraw(feed, channel, 1, most);
        if (draw.list) (void)dm::AdFeed::AdvertisedId(*draw.list, 1);
        for (const auto& item : feed.ADItemMessages) (void)dm::AdFeed::ChannelLink(item, channel);
    }
    return 0;
}
