#pragma once
// ReportDetailPanel: the panel a theme pillar of the learning report opens.
// For one island it shows the accuracy of the island's battles at levels 5
// and 10 (and 15, on the islands whose panel has that row: 2 and 3) and a
// one-line summary: a mastery word in the system language and the text of
// the highest level that has a result. The panel carries five language
// variants, all inactive in the scene; Fill activates the one of the system
// language and fills it, once, when its pillar starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

#include <string>
#include <vector>

namespace dm {

class GameObject;

// One language variant of the panel.
struct LanguageObject {
    Ref<GameObject> languageObj;
    Ref<TextMesh> valueText_1;  // level 5
    Ref<TextMesh> valueText_2;  // level 10
    Ref<TextMesh> valueText_3;  // level 15, written for islands 2 and 3
    std::string sum_1;          // the summary when level 5 decides it
    std::string sum_2;
    std::string sum_3;
    Ref<TextMesh> sumRatingText;
    Ref<TextMesh> sumText;

    static void Describe(Reflect<LanguageObject>& r) {
        r.Field("languageObj", &LanguageObject::languageObj);
        r.Field("valueText_1", &LanguageObject::valueText_1);
        r.Field("valueText_2", &LanguageObject::valueText_2);
        r.Field("valueText_3", &LanguageObject::valueText_3);
        r.Field("sum_1", &LanguageObject::sum_1);
        r.Field("sum_2", &LanguageObject::sum_2);
        r.Field("sum_3", &LanguageObject::sum_3);
        r.Field("sumRatingText", &LanguageObject::sumRatingText);
        r.Field("sumText", &LanguageObject::sumText);
    }
};

class ReportDetailPanel : public Behaviour {
public:
    // The variants by index.
    static constexpr int kChineseSimplified = 0;
    static constexpr int kChineseTraditional = 1;
    static constexpr int kOther = 2;
    static constexpr int kJapanese = 3;
    static constexpr int kKorean = 4;
    static constexpr int kVariantCount = 5;

    static void Describe(Reflect<ReportDetailPanel>& r);

    std::vector<LanguageObject> variants_;

    // What Fill chose, kept for the panel's life.
    Ref<GameObject> activeVariant_;
    Ref<TextMesh> valueText1_;
    Ref<TextMesh> valueText2_;
    Ref<TextMesh> valueText3_;
    std::string basicWord_;
    std::string averageWord_;
    std::string masterWord_;
    Ref<TextMesh> ratingText_;
    Ref<TextMesh> summaryText_;

    // The variant index of the system language now.
    static int VariantIndex();
    // Chooses and fills the variant for island `theme`.
    void Fill(int theme);
    // The whole-percent accuracy of the detail counts under `key` ("2-10").
    static int DetailAccuracy(const std::string& key);
    // The mastery word of a percentage: 50 and below, 51 to 85, 86 and above.
    const std::string& MasteryWord(int percent) const;
};

}  // namespace dm
