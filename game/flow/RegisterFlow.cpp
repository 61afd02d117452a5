#include "game/flow/RegisterFlow.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/ConfirmView.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "game/flow/SceneFader.h"
// ---- display pieces: includes below this line ----
#include "game/flow/ActivateTarget.h"
#include "game/flow/AnimatorCuller.h"
#include "game/flow/ContactUsButton.h"
#include "game/flow/DriftMover.h"
#include "game/flow/EnabledStateMarker.h"
#include "game/flow/FingerGuide.h"
#include "game/flow/GridStripMesh.h"
#include "game/flow/LanguageSwitch.h"
#include "game/flow/MarkerA.h"
#include "game/flow/MarkerB.h"
#include "game/flow/MarkerC.h"
#include "game/flow/MarkerD.h"
#include "game/flow/OffscreenDeactivator.h"
#include "game/flow/PanelClipFit.h"
#include "game/flow/PhysicsEventRelay.h"
#include "game/flow/PopupDismiss.h"
#include "game/flow/RibbonMesh.h"
#include "game/flow/Rotator.h"
#include "game/flow/SelfDestroy.h"
#include "game/flow/SpriteFrameAnimation.h"
#include "game/flow/SpriteHolder.h"
#include "game/flow/SpriteNumber.h"
#include "game/flow/SpriteNumberDemo.h"
#include "game/flow/TransformRegistrar.h"
#include "game/flow/TransformTarget.h"
#include "game/flow/TweenHelper.h"
#include "game/flow/UIHook.h"
#include "game/flow/VisibilityNotifier.h"

namespace dm {

void RegisterFlowTypes() {
    // Scene loading, veil, scene base, back key and confirm view.
    TypeRegistry::RegisterComponent<MgrLevel>("MgrLevel");
    TypeRegistry::RegisterComponent<MgrScene>("MgrScene");
    TypeRegistry::RegisterComponent<SceneFader>("SceneFader");
    TypeRegistry::RegisterComponent<BackKeyHandler>("BackKeyHandler");
    TypeRegistry::RegisterComponent<ConfirmView>("ConfirmView");

    // ---- display pieces: registrations below this line ----
    // Shared display pieces: tweens, hints, relays, digits, language variants,
    // flip-books, meshes and the small scene behaviours.
    TypeRegistry::RegisterComponent<TweenHelper>("TweenHelper");
    TypeRegistry::RegisterComponent<UIHook>("UIHook");
    TypeRegistry::RegisterComponent<FingerGuide>("FingerGuide");
    TypeRegistry::RegisterComponent<VisibilityNotifier>("VisibilityNotifier");
    TypeRegistry::RegisterComponent<PhysicsEventRelay>("PhysicsEventRelay");
    TypeRegistry::RegisterComponent<OffscreenDeactivator>("OffscreenDeactivator");
    TypeRegistry::RegisterComponent<AnimatorCuller>("AnimatorCuller");
    TypeRegistry::RegisterComponent<TransformRegistrar>("TransformRegistrar");
    TypeRegistry::RegisterComponent<SpriteNumber>("SpriteNumber");
    TypeRegistry::RegisterComponent<SpriteNumberDemo>("SpriteNumberDemo");
    TypeRegistry::RegisterComponent<LanguageSwitch>("LanguageSwitch");
    TypeRegistry::RegisterComponent<ContactUsButton>("ContactUsButton");
    TypeRegistry::RegisterComponent<PopupDismiss>("PopupDismiss");
    TypeRegistry::RegisterComponent<SpriteFrameAnimation>("SpriteFrameAnimation");
    TypeRegistry::RegisterComponent<RibbonMesh>("RibbonMesh");
    TypeRegistry::RegisterComponent<GridStripMesh>("GridStripMesh");
    TypeRegistry::RegisterComponent<Rotator>("Rotator");
    TypeRegistry::RegisterComponent<DriftMover>("DriftMover");
    TypeRegistry::RegisterComponent<PanelClipFit>("PanelClipFit");
    TypeRegistry::RegisterComponent<SelfDestroy>("SelfDestroy");
    TypeRegistry::RegisterComponent<ActivateTarget>("ActivateTarget");
    TypeRegistry::RegisterComponent<TransformTarget>("TransformTarget");
    TypeRegistry::RegisterComponent<SpriteHolder>("SpriteHolder");
    TypeRegistry::RegisterComponent<MarkerA>("MarkerA");
    TypeRegistry::RegisterComponent<MarkerB>("MarkerB");
    TypeRegistry::RegisterComponent<MarkerC>("MarkerC");
    TypeRegistry::RegisterComponent<MarkerD>("MarkerD");
    TypeRegistry::RegisterComponent<EnabledStateMarker>("EnabledStateMarker");
}

}  // namespace dm
