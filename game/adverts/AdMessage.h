#pragma once
// The advert feed's records, as the feed's JSON gives them: AdMessage is the
// whole feed, AdItemMessage one advertised app, AdColor the page's colour.
// They only hold values; AdFeed reads them from the feed's text.
#include <cstdint>
#include <string>
#include <vector>

namespace dm {

struct AdColor {
    std::int32_t r = 0, g = 0, b = 0, a = 0;  // 0 to 255 each
    // The feed gave r, g and b, each a whole number 0 to 255 (the page is
    // opaque whatever `a` says).
    bool valid = false;
};

struct AdItemMessage {
    std::int32_t AppID = 0;
    std::string Name;
    std::int32_t SortID = 0;
    bool RandomAd = false;
    std::string IcoName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string OthersAdd;
    std::string TitleButtonTexNameEn;
    std::string TitleButtonTexNameCn;
    std::string BigAdTexNameEn;
    std::string BigAdTexNameCn;
    std::int32_t BigAdTexHeightEn = 0;
    std::int32_t BigAdTexHeightCn = 0;
};

struct AdMessage {
    std::int32_t Type = 0;  // 0: fixed lists; any other value: random mode
    AdColor BGColor;
    std::int32_t AppMaxNum = 0;
    std::int32_t GoogleMaxNum = 0;
    std::int32_t AmazonMaxNum = 0;
    std::int32_t HuaWeiMaxNum = 0;
    std::int32_t OthersMaxNum = 0;
    // A text or list the feed leaves out is empty: the game treats a missing
    // one and an empty one alike.
    std::vector<std::int32_t> GoogleList;
    std::vector<std::int32_t> AppleList;
    std::vector<std::int32_t> AmazonList;
    std::vector<std::int32_t> HuaWeiList;
    std::vector<std::int32_t> OthersList;
    std::vector<AdItemMessage> ADItemMessages;
};

}  // namespace dm
