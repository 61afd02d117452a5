#pragma once
// SystemLanguage: the language the player's system runs in, read from the
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first one set), or
// from an override setting when one is set (tests, a language menu, a
// command line). Every read looks again: nothing is cached.
//
// Screens carry prepared variants per language group rather than
// translating at run time; Group() sorts the locale into those groups.
#include <optional>
#include <string>
#include <string_view>

namespace dm {

enum class LanguageGroup : int {
    ChineseSimplified = 0,   // Chinese with no script named, or the simplified script
    ChineseTraditional = 1,  // Chinese in the traditional script (zh_TW, zh_HK, zh_MO, zh-Hant)
    Japanese = 2,
    Korean = 3,
    Other = 4,  // every other language, English included
};

class SystemLanguage {
public:
    // The locale in force: the override when set, else the environment; an
    // empty string when neither names one.
    static std::string Locale();
    static LanguageGroup Group();
    // Chinese with no script or the simplified script (not traditional).
    static bool IsChineseSimplified() { return Group() == LanguageGroup::ChineseSimplified; }

    // Sorts a locale such as "zh_CN.UTF-8", "zh-Hant-TW", "ja_JP" or "en".
    static LanguageGroup GroupOf(std::string_view locale);

    static void SetOverride(std::string locale);
    static void ClearOverride();

private:
    static std::optional<std::string> override_value_;
};

}  // namespace dm
