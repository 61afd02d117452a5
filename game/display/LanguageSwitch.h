#pragma once
// LanguageSwitch: shows the language variant of a screen. The scene carries
// one list of objects per language group; at start the switch activates
// the list that fits the system language and leaves the others alone.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <vector>

namespace dm {

class LanguageSwitch : public Behaviour {
public:
    static void Describe(Reflect<LanguageSwitch>& r);

    std::vector<Ref<GameObject>> chineseSimplifiedObjects;
    std::vector<Ref<GameObject>> chineseTraditionalObjects;
    std::vector<Ref<GameObject>> otherLanguageObjects;
    std::vector<Ref<GameObject>> japaneseObjects;
    std::vector<Ref<GameObject>> koreanObjects;

    void Start() override;
};

}  // namespace dm
