/*
 * Maps key codes to names and back through one table, whose order must match the enum because both
 * directions use a name's position as the key's value.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace dm {
namespace {

// In enum order, so a key's name is kNames[key].
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "Backquote",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Delete", "Home", "End", "PageUp", "PageDown",
};
// Too few names would leave null entries at the end, which this catches, and too many do not
// compile; names in the wrong order would still pass.
static_assert(kNames.back() != nullptr, "a key has no name");

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<size_t>(i)];
}

KeyCode KeyCodeFromName(std::string_view name) {
    // An empty or unknown name falls through to None, and "None" itself matches entry 0, so
    // callers cannot tell these cases apart.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace dm
