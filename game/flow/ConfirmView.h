#pragma once
// ConfirmView: the "really leave?" dialog that the back key opens from the
// template "Confirm/ConfirmView". It pauses the game while it is open (time
// scale 0); its confirm button resumes time and loads `TargetScene`, its
// cancel button resumes time; both play "button_press" and close the view.
// However it goes away (its buttons, a scene load, being destroyed or
// switched off by anything), time runs again at scale 1.
// It shows the one of its five prepared content variants that fits the
// system language: Chinese or simplified Chinese, traditional Chinese,
// Japanese, Korean, any other language.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class ConfirmView : public Behaviour {
public:
    static void Describe(Reflect<ConfirmView>& r);

    const std::string& targetScene() const { return targetScene_; }
    void SetTargetScene(std::string scene) { targetScene_ = std::move(scene); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Confirm();
    void Cancel();

private:
    void Pause();
    void Resume();
    void Close();

    Ref<GameObject> chineseContent_;
    Ref<GameObject> traditionalContent_;
    Ref<GameObject> japaneseContent_;
    Ref<GameObject> koreanContent_;
    Ref<GameObject> otherContent_;
    Ref<GameObject> confirmButton_;
    Ref<GameObject> cancelButton_;
    std::string targetScene_ = "title";
    bool open_ = false;    // its first frame has run
    bool paused_ = false;  // it holds the time scale at 0
};

}  // namespace dm
