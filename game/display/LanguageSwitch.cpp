/*
 * Activates one of five object lists, chosen once at start by the system's language group. It
 * never deactivates anything, so the variants must be stored inactive in the scene for just one to
 * show.
 */
#include "game/display/LanguageSwitch.h"

#include "engine/platform/SystemLanguage.h"

namespace dm {

void LanguageSwitch::Describe(Reflect<LanguageSwitch>& r) {
    r.Field("chineseSimplifiedObjects", &LanguageSwitch::chineseSimplifiedObjects);
    r.Field("chineseTraditionalObjects", &LanguageSwitch::chineseTraditionalObjects);
    r.Field("otherLanguageObjects", &LanguageSwitch::otherLanguageObjects);
    r.Field("japaneseObjects", &LanguageSwitch::japaneseObjects);
    r.Field("koreanObjects", &LanguageSwitch::koreanObjects);
}

void LanguageSwitch::Start() {
    // Starting from the fallback list means Other, or a group the switch does not name, still
    // shows something.
    const std::vector<Ref<GameObject>>* list = &otherLanguageObjects;
    switch (SystemLanguage::Group()) {
        case LanguageGroup::ChineseSimplified: list = &chineseSimplifiedObjects; break;
        case LanguageGroup::ChineseTraditional: list = &chineseTraditionalObjects; break;
        case LanguageGroup::Japanese: list = &japaneseObjects; break;
        case LanguageGroup::Korean: list = &koreanObjects; break;
        case LanguageGroup::Other: break;
    }
    // Copied: activating an object may run code that touches the lists.
    const std::vector<Ref<GameObject>> objects = *list;
    // Empty slots and objects already destroyed are skipped.
    for (const Ref<GameObject>& go : objects)
        if (go) go->SetActive(true);
}

}  // namespace dm
