/*
 * Fills an island's detail panel from the saved answer counts. Fill does the whole job: it picks
 * the language variant, stores that language's three mastery words, computes the accuracy of three
 * levels and writes them out. The summary comes last, since MasteryWord needs the stored words and
 * the choice of text needs all three percentages.
 */
#include "game/screens/ReportDetailPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "game/app/SaveData.h"
#include "game/screens/ReportPercent.h"

namespace dm {
namespace {

// The grades of one language, lowest first. The rows of kWords follow the k... index constants of
// the class, so a new language needs its constant, a larger kVariantCount and a row at the same
// place.
struct Words {
    const char* basic;
    const char* average;
    const char* master;
};

// By variant index.
constexpr Words kWords[ReportDetailPanel::kVariantCount] = {
    {"初步掌握", "基本掌握", "熟练掌握"},
    {"初步掌握", "基本掌握", "熟練掌握"},
    {"Basic grasp of", "Average grasp of", "Master grasp of"},
    {"少し理解できた", "ある程度理解できた", "しっかりと理解できた"},
    {"기초 이해", "중급 이해", "고급 이해"},
};

// Skips a text that is not set, so that one gap in a variant does not stop the rest from being
// filled.
void SetText(TextMesh* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ReportDetailPanel::Describe(Reflect<ReportDetailPanel>& r) { r.Field("_Variants", &ReportDetailPanel::variants_); }

int ReportDetailPanel::VariantIndex() {
    switch (SystemLanguage::Group()) {
        case LanguageGroup::ChineseSimplified: return kChineseSimplified;
        case LanguageGroup::ChineseTraditional: return kChineseTraditional;
        case LanguageGroup::Japanese: return kJapanese;
        case LanguageGroup::Korean: return kKorean;
        case LanguageGroup::Other: break;
    }
    return kOther;
}

int ReportDetailPanel::DetailAccuracy(const std::string& key) {
    return ReportWholePercent(SaveData::GetBasicDetailRightTopicCount(key), SaveData::GetBasicDetailAllTopicCount(key));
}

// Refers to a member that Fill sets, so the word is empty before Fill has run.
const std::string& ReportDetailPanel::MasteryWord(int percent) const {
    if (percent <= 50) return basicWord_;
    if (percent <= 85) return averageWord_;
    return masterWord_;
}

void ReportDetailPanel::Fill(int theme) {
    const int index = VariantIndex();
    const Words& words = kWords[index];
    basicWord_ = words.basic;
    averageWord_ = words.average;
    masterWord_ = words.master;
    // The variants come from scene data and may be fewer than the words; the check keeps the index
    // inside the list.
    if (static_cast<std::size_t>(index) >= variants_.size()) {
        Log::Errorf("report detail panel '{}': it has {} language variants, variant {} is missing; island {} "
                    "shows no details", name(), variants_.size(), index, theme);
        return;
    }
    const LanguageObject& v = variants_[static_cast<std::size_t>(index)];
    activeVariant_ = v.languageObj;
    if (GameObject* root = v.languageObj.Get()) root->SetActive(true);

    // Island 2 reads the keys "2-5", "2-10" and "2-15".
    const std::string prefix = std::to_string(theme);
    const int a = DetailAccuracy(prefix + "-5");
    const int b = DetailAccuracy(prefix + "-10");
    const int c = DetailAccuracy(prefix + "-15");
    valueText1_ = v.valueText_1;
    SetText(valueText1_.Get(), std::to_string(a) + "%");
    valueText2_ = v.valueText_2;
    SetText(valueText2_.Get(), std::to_string(b) + "%");
    // Level 15 is read for every island but has a row only here; a result in it would still decide
    // the summary below.
    if (theme == 2 || theme == 3) {
        valueText3_ = v.valueText_3;
        SetText(valueText3_.Get(), std::to_string(c) + "%");
    }
    ratingText_ = v.sumRatingText;
    summaryText_ = v.sumText;
    // The highest level with a result speaks for the island; a level played
    // without a right answer counts as one not played.
    if (c != 0) {
        SetText(ratingText_.Get(), MasteryWord(c));
        SetText(summaryText_.Get(), v.sum_3);
    } else if (b != 0) {
        // With 90 % at level 5, 40 % at level 10 and nothing at level 15, level 10 decides: the
        // basic word and sum_2, despite the better result below it.
        SetText(ratingText_.Get(), MasteryWord(b));
        SetText(summaryText_.Get(), v.sum_2);
    } else if (a != 0) {
        SetText(ratingText_.Get(), MasteryWord(a));
        SetText(summaryText_.Get(), v.sum_1);
    } else {
        // Both texts are emptied, so that nothing set in the scene stays as a summary.
        SetText(ratingText_.Get(), "");
        SetText(summaryText_.Get(), "");
    }
}

}  // namespace dm
