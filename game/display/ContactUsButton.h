#pragma once
// ContactUsButton: a contact button. It shows its Chinese label for Chinese
// (no script, or simplified) and its other label for every other language,
// traditional Chinese included; a tap pops the button and opens the contact
// view "contactus_cn" or "contactus_en" under the button's parent. Taps
// within 0.5 s of an accepted one are ignored.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class ContactUsButton : public Behaviour {
public:
    static void Describe(Reflect<ContactUsButton>& r);

    Ref<GameObject> chineseObject;
    Ref<GameObject> otherObject;
    Ref<GameObject> clickTarget;
    Ref<GameObject> hookTarget;
    Ref<GameObject> popTarget;
    bool clickReady = true;

    void OnContactClick(GameObject* clicked);
    void ReArm();
    void OpenContactView(const std::string& viewName);

    void Start() override;
};

}  // namespace dm
