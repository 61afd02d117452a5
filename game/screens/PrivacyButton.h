#pragma once
// PrivacyButton: opens the privacy policy in the system language. It shows
// its Chinese button for Chinese and simplified Chinese and its other button
// for every other language (traditional Chinese included); a tap pops
// `_PopTarget` and opens "privacy_chinese" or "privacy_english" beside the
// button (under the button's parent, at local position zero and scale 1).
// Taps within 0.2 s of an accepted one are ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class PrivacyButton : public Behaviour {
public:
    static void Describe(Reflect<PrivacyButton>& r);

    static constexpr float kCoolDown = 0.2f;
    static constexpr const char* kChineseView = "privacy_chinese";
    static constexpr const char* kEnglishView = "privacy_english";

    void Start() override;
    void OnPrivacyClick(GameObject* clicked);
    void OpenPrivacyView(const std::string& viewName);
    // Every new view is shown at scale 1, whatever its template says.
    static void ResetViewScale(GameObject* view);
    void EnableClick();
    void ShiftForHook();

    Ref<GameObject> shiftedByHook_;
    Ref<GameObject> popTarget_;
    Ref<GameObject> chineseButton_;
    Ref<GameObject> otherButton_;
    bool clickEnabled_ = true;
};

}  // namespace dm
