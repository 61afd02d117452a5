#pragma once
// ConfirmView: the "really leave?" view that the back key opens from the
// template "Confirm/ConfirmView" (BackKeyHandler sets `TargetScene` in the
// frame it makes the view). From its first frame the game stands still
// (time scale 0; clicks are still delivered); its confirm button resumes
// time and loads `_TargetScene` ("title" unless set), its cancel button
// resumes time and leaves the player where they were; both play
// "button_press" and close the view. However else it goes away (a scene
// load, being destroyed or switched off by anything), time runs again at
// scale 1, so the game can never be left frozen.
// It is a popup view (UIPopup): its buttons answer presses that go down from
// 0.3 s of unscaled time after it opened, and the back key cancels it.
// It shows the one of its five caption variants that fits the system
// language: Chinese or simplified Chinese, traditional Chinese, Japanese,
// Korean, any other language.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class ConfirmView : public Behaviour {
public:
    static void Describe(Reflect<ConfirmView>& r);

    static constexpr const char* kClickSound = "button_press";

    // The scene that confirming loads, passed to the loader as it stands.
    void TargetScene(std::string scene) { targetScene_ = std::move(scene); }
    const std::string& targetScene() const { return targetScene_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnConfirmClick(GameObject* clicked);
    void OnCancelClick(GameObject* clicked);

    Ref<GameObject> chineseVariant_;
    Ref<GameObject> otherVariant_;
    Ref<GameObject> japaneseVariant_;
    Ref<GameObject> koreanVariant_;
    Ref<GameObject> traditionalVariant_;
    Ref<GameObject> cancelButton_;
    Ref<GameObject> confirmButton_;

private:
    void Pause();
    void Resume();
    void Close();

    std::string targetScene_ = "title";
    bool open_ = false;    // its first frame has run
    bool paused_ = false;  // it holds the time scale at 0
};

}  // namespace dm
