/*
 * Reads an advert feed from JSON text into an AdMessage and answers questions about it for a store
 * channel. Parse rejects the feed as a whole only when its size, nesting or outer shape is wrong;
 * a bad value inside is refused or clamped, noted in Refusals, and the rest is still used.
 * RandomDraw then builds a list of app ids from the items, using the channel's maximum and link,
 * and AdvertisedId picks one id from such a list. The remaining helpers build picture addresses
 * and sizes.
 */
#include "game/adverts/AdFeed.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace dm {

namespace {

using nlohmann::json;

// What a read refused, told in one warning after the read: a hostile feed
// must not flood the log either.
class Refusals {
public:
    void Add(std::string what) {
        ++count_;
        // The count goes on past five but the stored texts do not, so memory and log line stay
        // bounded. Seven refusals are reported as 7 with five examples and a closing "...".
        if (examples_.size() < 5) examples_.push_back(std::move(what));
    }
    void Report() const {
        if (count_ == 0) return;
        std::string text;
        for (const std::string& e : examples_) text += (text.empty() ? "" : "; ") + e;
        if (count_ > static_cast<int>(examples_.size())) text += "; ...";
        Log::Warningf("Advert feed: {} value(s) refused or clamped ({})", count_, text);
    }

private:
    int count_ = 0;
    std::vector<std::string> examples_;
};

// The deepest nesting of arrays and objects, counted without parsing (so a
// feed of a million brackets never reaches the parser); stops past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Brackets inside strings do not count: {"a":"[["} has depth 1. Unbalanced brackets are not
    // reported here, as judging the syntax is left to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// An absent key leaves the field alone without a note. A null, a fraction or a number out of range
// also leaves it alone but is noted.
void ReadInt(const json& obj, const char* key, std::int32_t& field, Refusals& refused, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number_integer()) {
        // Large positive numbers must be tested as unsigned: 18446744073709551615 read as a signed
        // 64-bit value would be -1 and seem to fit.
        const bool fits = it->is_number_unsigned() ? std::in_range<std::int32_t>(it->get<std::uint64_t>())
                                                   : std::in_range<std::int32_t>(it->get<std::int64_t>());
        if (fits) {
            field = static_cast<std::int32_t>(it->get<std::int64_t>());
            return;
        }
    }
    refused.Add(fmt::format("{}{} is not a whole number of 32 bits", where, key));
}

void ReadBool(const json& obj, const char* key, bool& field, Refusals& refused, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean()) field = it->get<bool>();
    else refused.Add(fmt::format("{}{} is not true or false", where, key));
}

// Null counts as absent here, unlike for numbers and booleans.
void ReadText(const json& obj, const char* key, std::string& field, Refusals& refused, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_string()) {
        refused.Add(fmt::format("{}{} is not a text", where, key));
        return;
    }
    const auto& s = it->get_ref<const std::string&>();
    // The length is in bytes, so a text of three-byte UTF-8 characters reaches the limit at a
    // third as many characters. A longer text is refused whole rather than cut, which could split
    // a character or break a link.
    if (s.size() > AdFeed::kMaxTextLength) {
        refused.Add(fmt::format("{}{} is {} bytes long (at most {})", where, key, s.size(), AdFeed::kMaxTextLength));
        return;
    }
    field = s;
}

// Accepted ids are appended in feed order, and duplicates are kept.
void ReadIdList(const json& obj, const char* key, std::vector<std::int32_t>& field, Refusals& refused) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_array()) {
        refused.Add(fmt::format("{} is not a list", key));
        return;
    }
    if (it->size() > AdFeed::kMaxListLength)
        refused.Add(fmt::format("{} has {} entries (only the first {} are read)", key, it->size(), AdFeed::kMaxListLength));
    for (const json& v : *it) {
        // The limit is on ids accepted so far, so a refused entry takes up no place.
        if (field.size() >= AdFeed::kMaxListLength) break;
        const bool fits = v.is_number_integer() && (v.is_number_unsigned()
                                                        ? std::in_range<std::int32_t>(v.get<std::uint64_t>())
                                                        : std::in_range<std::int32_t>(v.get<std::int64_t>()));
        if (fits) field.push_back(static_cast<std::int32_t>(v.get<std::int64_t>()));
        else refused.Add(fmt::format("an entry of {} is not an app id", key));
    }
}

void ReadMax(const json& obj, const char* key, std::int32_t& field, Refusals& refused) {
    ReadInt(obj, key, field, refused, "");
    const auto most = static_cast<std::int32_t>(AdFeed::kMaxListLength);
    // The clamp also covers a default left in place by ReadInt. It keeps the number from going
    // negative, so it can later serve as a list size.
    if (field < 0 || field > most) {
        refused.Add(fmt::format("{} {} is held to 0 .. {}", key, field, most));
        field = std::clamp(field, 0, most);
    }
}

void ReadColor(const json& obj, AdColor& out, Refusals& refused) {
    const auto it = obj.find("BGColor");
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_object()) {
        refused.Add("BGColor is not a colour");
        return;
    }
    std::int32_t* members[] = {&out.r, &out.g, &out.b, &out.a};
    const char* keys[] = {"r", "g", "b", "a"};
    // Tells whether red, green and blue all came from the feed as whole numbers in 0 .. 255. Alpha
    // may be missing or clamped without spoiling the colour.
    bool sound = true;
    for (int i = 0; i < 4; ++i) {
        const auto member = it->find(keys[i]);
        const bool given = member != it->end() && member->is_number_integer();
        ReadInt(*it, keys[i], *members[i], refused, "BGColor.");
        if (*members[i] < 0 || *members[i] > 255) {
            refused.Add(fmt::format("BGColor.{} {} is held to 0 .. 255", keys[i], *members[i]));
            *members[i] = std::clamp(*members[i], 0, 255);
            if (i < 3) sound = false;
        }
        // Catches an integer too large for 32 bits: ReadInt refuses it and the old member stays in
        // range, so only the comparison with the feed's own number shows the difference.
        if (i < 3 && (!given || *members[i] != member->get<std::int64_t>())) sound = false;
    }
    out.valid = sound;
}

// A field that is absent or refused keeps the item's default, so one bad value does not cost the
// whole item.
void ReadItem(const json& j, AdItemMessage& item, Refusals& refused, std::size_t index) {
    const std::string where = fmt::format("item {}: ", index);
    ReadInt(j, "AppID", item.AppID, refused, where);
    ReadText(j, "Name", item.Name, refused, where);
    ReadInt(j, "SortID", item.SortID, refused, where);
    ReadBool(j, "RandomAd", item.RandomAd, refused, where);
    ReadText(j, "IcoName", item.IcoName, refused, where);
    ReadText(j, "AppleAdd", item.AppleAdd, refused, where);
    ReadText(j, "GoogleAdd", item.GoogleAdd, refused, where);
    ReadText(j, "AmazonAdd", item.AmazonAdd, refused, where);
    ReadText(j, "HuaWeiAdd", item.HuaWeiAdd, refused, where);
    ReadText(j, "OthersAdd", item.OthersAdd, refused, where);
    ReadText(j, "TitleButtonTexNameEn", item.TitleButtonTexNameEn, refused, where);
    ReadText(j, "TitleButtonTexNameCn", item.TitleButtonTexNameCn, refused, where);
    ReadText(j, "BigAdTexNameEn", item.BigAdTexNameEn, refused, where);
    ReadText(j, "BigAdTexNameCn", item.BigAdTexNameCn, refused, where);
    ReadInt(j, "BigAdTexHeightEn", item.BigAdTexHeightEn, refused, where);
    ReadInt(j, "BigAdTexHeightCn", item.BigAdTexHeightCn, refused, where);
    // The page lays its entries out by these heights in whole units.
    for (std::int32_t* h : {&item.BigAdTexHeightEn, &item.BigAdTexHeightCn}) {
        if (*h < 0 || *h > AdFeed::kMaxPictureHeight) {
            refused.Add(fmt::format("{}picture height {} is held to 0 .. {}", where, *h, AdFeed::kMaxPictureHeight));
            *h = std::clamp(*h, 0, AdFeed::kMaxPictureHeight);
        }
    }
}

// These give the channel lookups something to return by reference for a value outside the enum; a
// local empty object would leave the reference dangling.
const std::vector<std::int32_t> kNoList;
const std::string kNoLink;

}  // namespace

// On failure only error is written and out keeps its old content; on success error is left
// untouched. Refused values inside an accepted feed do not make the result false.
bool AdFeed::Parse(std::string_view text, AdMessage& out, std::string& error) {
    if (text.size() > kMaxFeedBytes) {
        error = fmt::format("the feed is {} bytes long, more than {}", text.size(), kMaxFeedBytes);
        return false;
    }
    // Must come before Json::Parse, so that deep nesting is turned away before the parser sees it.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        error = fmt::format("the feed nests deeper than {} levels", kMaxDepth);
        return false;
    }
    std::string why;
    std::optional<json> doc = Json::Parse(text, "AdConfig.json", why);
    if (!doc) {
        error = why;
        return false;
    }
    if (!doc->is_object()) {
        error = "the feed is not a JSON object";
        return false;
    }
    const json& j = *doc;
    // Filled apart from out and moved over at the end, so the caller never sees a half-read feed.
    AdMessage feed;
    Refusals refused;
    ReadInt(j, "Type", feed.Type, refused, "");
    ReadColor(j, feed.BGColor, refused);
    ReadMax(j, "AppMaxNum", feed.AppMaxNum, refused);
    ReadMax(j, "GoogleMaxNum", feed.GoogleMaxNum, refused);
    ReadMax(j, "AmazonMaxNum", feed.AmazonMaxNum, refused);
    ReadMax(j, "HuaWeiMaxNum", feed.HuaWeiMaxNum, refused);
    ReadMax(j, "OthersMaxNum", feed.OthersMaxNum, refused);
    ReadIdList(j, "GoogleList", feed.GoogleList, refused);
    ReadIdList(j, "AppleList", feed.AppleList, refused);
    ReadIdList(j, "AmazonList", feed.AmazonList, refused);
    ReadIdList(j, "HuaWeiList", feed.HuaWeiList, refused);
    ReadIdList(j, "OthersList", feed.OthersList, refused);
    if (const auto it = j.find("ADItemMessages"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            refused.Add("ADItemMessages is not a list");
        } else {
            if (it->size() > kMaxListLength)
                refused.Add(fmt::format("ADItemMessages has {} items (only the first {} are read)", it->size(),
                                        kMaxListLength));
            for (std::size_t i = 0; i < it->size() && feed.ADItemMessages.size() < kMaxListLength; ++i) {
                const json& entry = (*it)[i];
                if (!entry.is_object()) {
                    refused.Add(fmt::format("item {} is not an object", i));
                    continue;
                }
                // The reference from emplace_back is used only within this call; the next append
                // may reallocate the list and invalidate it.
                ReadItem(entry, feed.ADItemMessages.emplace_back(), refused, i);
            }
        }
    }
    refused.Report();
    out = std::move(feed);
    return true;
}

// Free and paid variants of a store share one maximum, as they share link and list in the lookups
// below.
std::int32_t AdFeed::ChannelMax(const AdMessage& feed, StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree:
        case StoreChannel::GooglePaid: return feed.GoogleMaxNum;
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: return feed.AmazonMaxNum;
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: return feed.HuaWeiMaxNum;
        case StoreChannel::ApplePay: return feed.AppMaxNum;
    }
    return 0;
}

const std::string& AdFeed::ChannelLink(const AdItemMessage& item, StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree:
        case StoreChannel::GooglePaid: return item.GoogleAdd;
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: return item.AmazonAdd;
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: return item.HuaWeiAdd;
        case StoreChannel::ApplePay: return item.AppleAdd;
    }
    return kNoLink;
}

const std::vector<std::int32_t>& AdFeed::ChannelList(const AdMessage& feed, StoreChannel channel) {
    switch (channel) {
        case StoreChannel::GoogleFree:
        case StoreChannel::GooglePaid: return feed.GoogleList;
        case StoreChannel::AmazonFree:
        case StoreChannel::AmazonPaid: return feed.AmazonList;
        case StoreChannel::HuaWeiFree:
        case StoreChannel::HuaWeiPaid: return feed.HuaWeiList;
        case StoreChannel::ApplePay: return feed.AppleList;
    }
    return kNoList;
}

// Returns the drawn ids with the latest pick in front. The flag is set only when the maximum is 0;
// no candidates, or a negative maximum, give a default Draw.
AdFeed::Draw AdFeed::RandomDraw(const AdMessage& feed, StoreChannel channel, std::int32_t ownId, std::int32_t& maxNum) {
    std::vector<std::int32_t> list;
    for (const AdItemMessage& item : feed.ADItemMessages) {
        if (!item.RandomAd) continue;
        // Written before the link test, so an item without a link for this channel still sets the
        // maximum. If no item is marked RandomAd, the caller's value stays and decides below.
        maxNum = ChannelMax(feed, channel);
        if (ChannelLink(item, channel).empty()) continue;
        list.push_back(item.AppID);
    }
    // Removes every occurrence of the game's own id before trimming, so it cannot take a place
    // from another app.
    std::erase(list, ownId);
    // Comes before the empty test, so a maximum of 0 is told by the flag even when no candidates
    // are left.
    if (maxNum == 0) return {std::nullopt, true};
    // Nothing to pick from: the draw below would take an entry of an empty list.
    if (list.empty()) return {};
    // A negative maximum becomes 0 here; cast directly to size_t it would turn into a huge number
    // and nothing would be trimmed.
    const auto most = static_cast<std::size_t>(std::max(maxNum, 0));
    while (list.size() > most) list.erase(list.begin() + Random::Range(0, static_cast<int>(list.size())));
    // Each turn moves a random entry to the front, and an entry moved earlier can be picked again.
    // From [3, 5, 8], picking index 2 gives [8, 3, 5], then index 1 gives [3, 8, 5]. The length
    // does not change.
    for (std::int32_t i = 0; i < maxNum && !list.empty(); ++i) {
        const auto at = static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())));
        const std::int32_t id = list[at];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        list.insert(list.begin(), id);
    }
    if (list.empty()) return {};
    return {std::move(list), false};
}

// Looks at the first two entries only: with own id 7, [7, 9] gives 9, [9, 7] gives 9 and [7] gives
// nothing.
std::optional<std::int32_t> AdFeed::AdvertisedId(const std::vector<std::int32_t>& list, std::int32_t ownId) {
    if (list.empty()) return std::nullopt;
    if (list[0] != ownId) return list[0];
    if (list.size() < 2) return std::nullopt;
    return list[1];
}

bool AdFeed::UseChinese() { return SystemLanguage::IsChineseSimplified(); }

std::string AdFeed::PictureUrl(const std::string& base, const std::string& name, const std::string& ending) {
    // No separator is added after base, so it has to end with its own slash. Only the name is
    // escaped; base and ending go in as they are.
    return base + "Texture/" + WebRequest::EscapeURL(name) + ending;
}

glm::vec2 AdFeed::FitPicture(glm::vec2 size, glm::vec2 slot) {
    if (size.x <= 0.0f || size.y <= 0.0f) return glm::vec2(0.0f);
    // The 1.0 keeps small pictures from being enlarged, and the smallest ratio keeps the
    // proportions. An 800 x 400 picture in a 400 x 300 slot takes min(1, 0.5, 0.75) = 0.5 and
    // becomes 400 x 200. A slot side of 0 or less gives size zero.
    const float scale = std::min({1.0f, std::max(slot.x, 0.0f) / size.x, std::max(slot.y, 0.0f) / size.y});
    return size * scale;
}

}  // namespace dm
