#pragma once
// Numbers read from data files. A value that its C++ type cannot hold is
// refused, never converted: a float beyond the float range (it would turn
// into infinity), an integer outside its type (it would wrap).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace dm {

// A number that fits a float (magnitudes past its range are refused).
// J is nlohmann::json or nlohmann::ordered_json.
template <typename J>
bool JsonToFloat(const J& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.template get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

// An integer (written without a fraction) that fits I.
template <typename J, typename I>
bool JsonToInt(const J& j, I& out) {
    if (j.is_number_unsigned()) {
        const std::uint64_t x = j.template get<std::uint64_t>();
        if (!std::in_range<I>(x)) return false;
        out = static_cast<I>(x);
        return true;
    }
    if (j.is_number_integer()) {
        const std::int64_t x = j.template get<std::int64_t>();
        if (!std::in_range<I>(x)) return false;
        out = static_cast<I>(x);
        return true;
    }
    return false;
}

}  // namespace dm
