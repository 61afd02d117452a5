#pragma once
// AdFeed: reading the advert feed and the choices it makes by store channel.
//
// The feed comes from a web server, so it is outside input: Parse reads only
// what fits, and anything else is refused or clamped with a warning, never
// trusted. The whole text is refused when it is not one JSON object, is
// larger than kMaxFeedBytes or nests deeper than kMaxDepth. A field of the
// wrong type keeps its default; a text longer than kMaxTextLength is
// dropped; a list is cut to kMaxListLength entries; the maximum numbers of
// random mode are held to 0 .. kMaxListLength (a larger one would make the
// draw loop that many times) and the picture heights to 0 ..
// kMaxPictureHeight (the page adds them up). The page colour is sound
// (`AdColor::valid`) only when r, g and b are all given as whole numbers
// 0 .. 255. Keys are matched exactly, case included, and keys that name no
// field are skipped.
#include "game/adverts/AdMessage.h"
#include "game/app/StoreChannel.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

class AdFeed {
public:
    static constexpr std::size_t kMaxFeedBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxTextLength = 2048;
    static constexpr std::size_t kMaxListLength = 256;
    // No picture is taller than the largest texture.
    static constexpr std::int32_t kMaxPictureHeight = 4096;

    // Reads a feed; false with the reason when the text is not one.
    static bool Parse(std::string_view text, AdMessage& out, std::string& error);

    // The store channel's maximum in random mode, its link field and its
    // fixed list; a channel outside the seven has none (0, empty).
    static std::int32_t ChannelMax(const AdMessage& feed, StoreChannel channel);
    static const std::string& ChannelLink(const AdItemMessage& item, StoreChannel channel);
    static const std::vector<std::int32_t>& ChannelList(const AdMessage& feed, StoreChannel channel);

    // The random draw over the feed: the candidates of the channel without
    // `ownId`, cut at random to `maxNum` (which the walk over the candidates
    // sets, as the feed store keeps it) and shuffled to the front that many
    // times. None when the draw ends early: `maxNum` is 0 (the advertised
    // id stays 0) or no candidate is left.
    struct Draw {
        std::optional<std::vector<std::int32_t>> list;
        bool maxIsZero = false;
    };
    static Draw RandomDraw(const AdMessage& feed, StoreChannel channel, std::int32_t ownId, std::int32_t& maxNum);

    // The app a list advertises: its first entry, or the second when the
    // first is the running app's. None for an empty list, or one holding
    // only the running app.
    static std::optional<std::int32_t> AdvertisedId(const std::vector<std::int32_t>& list, std::int32_t ownId);

    // Whether the system language takes the Chinese variants (Chinese, and
    // Chinese Simplified; Chinese Traditional takes the English ones).
    static bool UseChinese();
    // A picture's address under the server: base + "Texture/" + name + ending,
    // the name escaped so that it names one file and nothing else.
    static std::string PictureUrl(const std::string& base, const std::string& name, const std::string& ending);
    // A picture of `size` shown within a place of `slot`: the same shape,
    // made smaller (never larger) until it fits in both directions.
    static glm::vec2 FitPicture(glm::vec2 size, glm::vec2 slot);
};

}  // namespace dm
