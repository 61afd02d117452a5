/*
 * Turns the locale string into one of the five language groups. Locale() takes the override first
 * and then walks the environment variables; GroupOf() lowers the case, cuts the string at the
 * codeset and compares subtags. The override is the one piece of shared state, and it has no lock.
 * A change to it shows in the next call, since no result is kept.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace dm {

std::optional<std::string> SystemLanguage::override_value_;

std::string SystemLanguage::Locale() {
    if (override_value_) return *override_value_;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset, so the search goes on to the next
        // name.
        if (!v || !*v) continue;
        std::string s(v);
        // LANGUAGE is a list of preferences ("fr:en"): the first one counts.
        if (const auto colon = s.find(':'); colon != std::string::npos) s.resize(colon);
        if (!s.empty()) return s;
    }
    return {};
}

LanguageGroup SystemLanguage::Group() { return GroupOf(Locale()); }

LanguageGroup SystemLanguage::GroupOf(std::string_view locale) {
    std::string s;
    s.reserve(locale.size());
    for (char c : locale) {
        if (c == '.' || c == '@') break;  // codeset and modifier say nothing of the language
        s.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    const std::string lang = s.substr(0, s.find('_'));
    if (lang == "ja") return LanguageGroup::Japanese;
    if (lang == "ko") return LanguageGroup::Korean;
    if (lang != "zh") return LanguageGroup::Other;
    // The rest: script and region subtags, in either order.
    std::size_t pos = lang.size();
    // pos stands on the underscore before the next tag. "zh-Hant-TW" has become "zh_hant_tw": pos
    // is 2, next is 7, and the tag is the four characters from 3, "hant". Unknown tags are passed
    // over.
    while (pos < s.size()) {
        const std::size_t next = s.find('_', pos + 1);
        const std::string tag = s.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (tag == "hans") return LanguageGroup::ChineseSimplified;
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return LanguageGroup::ChineseTraditional;
        pos = next == std::string::npos ? s.size() : next;
    }
    return LanguageGroup::ChineseSimplified;
}

void SystemLanguage::SetOverride(std::string locale) { override_value_ = std::move(locale); }
void SystemLanguage::ClearOverride() { override_value_.reset(); }

}  // namespace dm
