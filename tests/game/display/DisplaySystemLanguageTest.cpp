// The system language: read from the environment in the order LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, overridden by the setting, and sorted into the
// five language groups the screens carry variants for.
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace dm {
namespace {

// Sets the four variables for one test and puts them back afterwards.
class DisplaySystemLanguage : public ::testing::Test {
protected:
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (const char* v : kVars) {
            const char* s = std::getenv(v);
            saved_.push_back(s ? std::optional<std::string>(s) : std::nullopt);
            ::unsetenv(v);
        }
        SystemLanguage::ClearOverride();
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
        SystemLanguage::ClearOverride();
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DisplaySystemLanguage, LocalesSortIntoTheFiveGroups) {
    struct Case {
        const char* locale;
        LanguageGroup group;
    };
    const Case cases[] = {
        {"zh", LanguageGroup::ChineseSimplified},          {"zh_CN.UTF-8", LanguageGroup::ChineseSimplified},
        {"zh-Hans", LanguageGroup::ChineseSimplified},     {"zh_SG", LanguageGroup::ChineseSimplified},
        {"zh-Hans-HK", LanguageGroup::ChineseSimplified},  {"zh_TW.UTF-8", LanguageGroup::ChineseTraditional},
        {"zh_HK", LanguageGroup::ChineseTraditional},      {"zh-Hant", LanguageGroup::ChineseTraditional},
        {"ZH-hant-TW", LanguageGroup::ChineseTraditional}, {"ja_JP.UTF-8", LanguageGroup::Japanese},
        {"ko_KR", LanguageGroup::Korean},                  {"en_US.UTF-8", LanguageGroup::Other},
        {"C", LanguageGroup::Other},                       {"", LanguageGroup::Other},
        {"zu", LanguageGroup::Other},                      {"kok_IN", LanguageGroup::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguage::GroupOf(c.locale), c.group) << c.locale;
}

TEST_F(DisplaySystemLanguage, EnvironmentIsReadInOrderAndEveryReadLooksAgain) {
    EXPECT_EQ(SystemLanguage::Locale(), "");
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::Other);
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::Korean);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::Japanese);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::ChineseTraditional);
    ::setenv("LANGUAGE", "zh_CN:en_US", 1);  // a list: the first counts
    EXPECT_EQ(SystemLanguage::Locale(), "zh_CN");
    EXPECT_TRUE(SystemLanguage::IsChineseSimplified());
    ::setenv("LANGUAGE", "", 1);  // set but empty counts as not set
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::ChineseTraditional);
}

TEST_F(DisplaySystemLanguage, OverrideWinsUntilCleared) {
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    SystemLanguage::SetOverride("en");
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::Other);
    SystemLanguage::SetOverride("");  // an empty override is still an override
    EXPECT_EQ(SystemLanguage::Locale(), "");
    SystemLanguage::ClearOverride();
    EXPECT_EQ(SystemLanguage::Group(), LanguageGroup::Japanese);
}

}  // namespace
}  // namespace dm
