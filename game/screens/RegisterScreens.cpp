/*
 * Registers the front screens' components by name, then passes on to RegisterHubScreensTypes, so
 * that one call covers both groups. A caller of RegisterScreensTypes therefore need not call the
 * hub function itself, and a component added to the hub group needs no change here.
 */
#include "game/screens/RegisterScreens.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/screens/BrandSplash.h"
#include "game/screens/CornerButton.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/PrivacyButton.h"
#include "game/screens/RegisterHubScreens.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/RateUsPrompt.h"
#include "game/screens/TitleScreen.h"

namespace dm {

void RegisterScreensTypes() {
    TypeRegistry::RegisterComponent<BrandSplash>("BrandSplash");
    TypeRegistry::RegisterComponent<LogoScreen>("LogoScreen");
    TypeRegistry::RegisterComponent<TitleScreen>("TitleScreen");
    TypeRegistry::RegisterComponent<CornerButton>("CornerButton");
    TypeRegistry::RegisterComponent<RatePrompt>("RatePrompt");
    TypeRegistry::RegisterComponent<RateUsPrompt>("RateUsPrompt");
    TypeRegistry::RegisterComponent<PrivacyButton>("PrivacyButton");
    // The hub menu, the learning report and the home button.
    RegisterHubScreensTypes();
}

}  // namespace dm
