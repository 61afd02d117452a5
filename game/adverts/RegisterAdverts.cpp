/*
 * Gives each advert component class the name the type registry knows it by; RegisterAdvertsTypes
 * has to run before a component is looked up by that name.
 */
#include "game/adverts/RegisterAdverts.h"

#include "engine/core/TypeRegistry.h"
#include "game/adverts/AdItemView.h"
#include "game/adverts/AdView.h"
#include "game/adverts/ListScrollView.h"
#include "game/adverts/MoreAppsButton.h"

namespace dm {

void RegisterAdvertsTypes() {
    TypeRegistry::RegisterComponent<MoreAppsButton>("MoreAppsButton");
    TypeRegistry::RegisterComponent<AdView>("AdView");
    TypeRegistry::RegisterComponent<AdItemView>("AdItemView");
    TypeRegistry::RegisterComponent<ListScrollView>("ListScrollView");
}

}  // namespace dm
