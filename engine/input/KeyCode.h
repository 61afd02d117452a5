#pragma once
// Keys the game polls. The phone's back key arrives as Escape.
#include <string_view>

namespace dm {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Backquote,
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
};

// Number of KeyCode values; every value lies in [0, kKeyCodeCount).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::PageDown) + 1;

// The enumerator's own name ("Escape", "A", "Alpha1"); "None" for values out of range.
const char* KeyCodeName(KeyCode key);
// Case-insensitive inverse of KeyCodeName; an unknown name gives None.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace dm
