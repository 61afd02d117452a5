#pragma once
// BackKeyHandler: the back key of a scene (Escape, which the phone's back
// button produces). Its setting `_BackType` says where the key leads: some
// targets load at once, some ask first through the confirm view
// "Confirm/ConfirmView", Quit ends the game. It acts in every frame while the
// key is held; the loader destroys the handler's object when it accepts a
// load, and an open confirm view keeps a second one from opening. The view
// goes under the scene's widget root, made when the scene has none.
// While a popup view is open (UIPopup) the key is the view's: it closes the
// view and the handler does nothing until the key is released.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "game/flow/SceneBackType.h"

#include <string>

namespace dm {

class BackKeyHandler : public Behaviour {
public:
    static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";
    // The widget root made for the view in a scene that has none: UI units
    // are the pixels of a 1280-wide screen.
    static constexpr const char* kMadeRootName = "UI Root";
    static constexpr float kMadeRootWidth = 1280.0f;

    static void Describe(Reflect<BackKeyHandler>& r);

    SceneBackType backType() const { return backType_; }
    void SetBackType(SceneBackType type) { backType_ = type; }

    // What one press of the back key does here (the home button of a scene
    // without a back key calls it too).
    void Press();

    void Update() override;

    // The scene has decided to leave by itself (a battle's result stage):
    // its back key does nothing more and a confirm view open now goes, so
    // that nothing can ask "leave now?" about a leave under way.
    static void StandDown();

private:
    void OpenConfirmView(const std::string& target);

    SceneBackType backType_ = SceneBackType::Title;
};

}  // namespace dm
