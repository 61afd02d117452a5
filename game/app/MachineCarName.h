#pragma once
// The names of the twenty machine cars, "machinecar_1" … "machinecar_20":
// the stem of their templates and rigs, and what the progress store and the
// screens pass between them. A name read from the store or handed between
// scenes is checked here before it becomes a template path.
#include <string>
#include <string_view>

namespace dm {

inline constexpr int kMachineCarCount = 20;

// n for "machinecar_<n>" with n from 1 to 20 written without leading zeros;
// 0 for anything else.
inline int MachineCarNumber(std::string_view name) {
    constexpr std::string_view stem = "machinecar_";
    if (name.substr(0, stem.size()) != stem) return 0;
    const std::string_view digits = name.substr(stem.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= kMachineCarCount ? n : 0;
}

// "machinecar_<n>"; the caller keeps n within 1 to 20.
inline std::string MachineCarName(int n) { return "machinecar_" + std::to_string(n); }

}  // namespace dm
