#pragma once
// The store a build is made for; stored as a 32-bit integer in data.
#include <cstdint>

namespace dm {

enum class StoreChannel : std::int32_t {
    GoogleFree = 0,
    GooglePaid = 1,
    AmazonFree = 2,
    AmazonPaid = 3,
    HuaWeiFree = 4,
    HuaWeiPaid = 5,
    ApplePay = 6,
};

}  // namespace dm
