/*
 * Enters the display components into the type registry, one call per class, each tying a C++ type
 * to a string that spells the class name. The single function takes no input and keeps no state of
 * its own; its whole effect lies in TypeRegistry. The includes bring in the class definitions that
 * the template arguments name.
 */
#include "game/display/RegisterDisplay.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/display/ActivateTarget.h"
#include "game/display/AnimatorCuller.h"
#include "game/display/AspectFollowCamera.h"
#include "game/display/ContactUsButton.h"
#include "game/display/DriftMover.h"
#include "game/display/ElasticDragArea.h"
#include "game/display/EnabledStateMarker.h"
#include "game/display/FingerGuide.h"
#include "game/display/FollowCamera.h"
#include "game/display/GridStripMesh.h"
#include "game/display/LanguageSwitch.h"
#include "game/display/MarkerA.h"
#include "game/display/MarkerB.h"
#include "game/display/MarkerC.h"
#include "game/display/MarkerD.h"
#include "game/display/OffscreenDeactivator.h"
#include "game/display/OrthoDragCamera.h"
#include "game/display/PanelClipFit.h"
#include "game/display/PathAnimation.h"
#include "game/display/PhysicsEventRelay.h"
#include "game/display/PlaneDrag.h"
#include "game/display/PopupDismiss.h"
#include "game/display/RibbonMesh.h"
#include "game/display/Rotator.h"
#include "game/display/SelfDestroy.h"
#include "game/display/SpriteFrameAnimation.h"
#include "game/display/SpriteHolder.h"
#include "game/display/SpriteNumber.h"
#include "game/display/SpriteNumberDemo.h"
#include "game/display/TransformRegistrar.h"
#include "game/display/TransformTarget.h"
#include "game/display/TweenHelper.h"
#include "game/display/UIHook.h"
#include "game/display/VisibilityNotifier.h"

namespace dm {

// The string and the template argument are written separately, and nothing here checks that they
// agree: renaming a class leaves its old string in place until that is edited too. A new component
// needs its include above and a line here. No call uses the result of another.
void RegisterDisplayTypes() {
    // Tweens, hints, relays, digits, language variants, popups, flip-books,
    // meshes and the small scene behaviours.
    TypeRegistry::RegisterComponent<TweenHelper>("TweenHelper");
    TypeRegistry::RegisterComponent<UIHook>("UIHook");
    TypeRegistry::RegisterComponent<FingerGuide>("FingerGuide");
    TypeRegistry::RegisterComponent<VisibilityNotifier>("VisibilityNotifier");
    TypeRegistry::RegisterComponent<PhysicsEventRelay>("PhysicsEventRelay");
    TypeRegistry::RegisterComponent<OffscreenDeactivator>("OffscreenDeactivator");
    TypeRegistry::RegisterComponent<AnimatorCuller>("AnimatorCuller");
    // The type keeps its current transform in a static slot, so its instances share one value
    // however many a scene carries.
    TypeRegistry::RegisterComponent<TransformRegistrar>("TransformRegistrar");
    TypeRegistry::RegisterComponent<SpriteNumber>("SpriteNumber");
    // Drives SpriteNumber instances through its `displays` references, yet is a separate component
    // with its own entry.
    TypeRegistry::RegisterComponent<SpriteNumberDemo>("SpriteNumberDemo");
    TypeRegistry::RegisterComponent<LanguageSwitch>("LanguageSwitch");
    TypeRegistry::RegisterComponent<ContactUsButton>("ContactUsButton");
    TypeRegistry::RegisterComponent<PopupDismiss>("PopupDismiss");
    // This type's Describe lists methods as well as fields, among them ShowSprite, the string its
    // Play hands to Invoke.
    TypeRegistry::RegisterComponent<SpriteFrameAnimation>("SpriteFrameAnimation");
    // Looks for a MeshFilter and a MeshRenderer on its own object and tolerates the absence of
    // either.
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
    // Drags and cameras that scenes carry: a finger drag on a plane, the
    // bounded drag camera, waypoint paths, follow cameras and elastic strips.
    TypeRegistry::RegisterComponent<PlaneDrag>("PlaneDrag");
    TypeRegistry::RegisterComponent<OrthoDragCamera>("OrthoDragCamera");
    TypeRegistry::RegisterComponent<PathAnimation>("PathAnimation");
    TypeRegistry::RegisterComponent<FollowCamera>("FollowCamera");
    TypeRegistry::RegisterComponent<ElasticDragArea>("ElasticDragArea");
    TypeRegistry::RegisterComponent<AspectFollowCamera>("AspectFollowCamera");
}

}  // namespace dm
