/*
 * Binds each concrete widget toolkit component to a text name in the TypeRegistry, which holds all
 * the resulting state.
 */
#include "engine/ui/RegisterUI.h"

#include "engine/core/Reflect.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventCamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace dm {

// The strings are what data refers to, independent of the C++ class names: renaming a class may
// leave its string alone, but changing a string cuts off scenes that use the old one. A new
// component needs its own line here.
void RegisterUITypes() {
    TypeRegistry::RegisterComponent<UIRoot>("UIRoot");
    TypeRegistry::RegisterComponent<UIPanel>("UIPanel");
    TypeRegistry::RegisterComponent<UISprite>("UISprite");
    TypeRegistry::RegisterComponent<UILabel>("UILabel");
    TypeRegistry::RegisterComponent<UITexture>("UITexture");
    TypeRegistry::RegisterComponent<UIAnchor>("UIAnchor");
    TypeRegistry::RegisterComponent<UIBoxCollider>("UIBoxCollider");
    TypeRegistry::RegisterComponent<UIEventCamera>("UIEventCamera");
    TypeRegistry::RegisterComponent<UIEventListener>("UIEventListener");
    TypeRegistry::RegisterComponent<UIPopup>("UIPopup");
    // UITweener itself isn't listed; each tweener brings in the shared fields through
    // r.Base<UITweener>() in its Describe.
    TypeRegistry::RegisterComponent<TweenPosition>("TweenPosition");
    TypeRegistry::RegisterComponent<TweenScale>("TweenScale");
    TypeRegistry::RegisterComponent<TweenAlpha>("TweenAlpha");
    TypeRegistry::RegisterComponent<TweenColor>("TweenColor");
    TypeRegistry::RegisterComponent<TweenRotation>("TweenRotation");
}

}  // namespace dm
