/*
 * Enters five component classes in the TypeRegistry, each under a string spelled like its class.
 * Scene files and templates refer to these strings, so renaming a class must leave its string as
 * it is.
 */
#include "game/screens/RegisterHubScreens.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/HomeButtonPanel.h"
#include "game/screens/HubMenu.h"
#include "game/screens/ReportBar.h"
#include "game/screens/ReportDetailPanel.h"
#include "game/screens/ReportScreen.h"

namespace dm {

void RegisterHubScreensTypes() {
    TypeRegistry::RegisterComponent<HubMenu>("HubMenu");
    TypeRegistry::RegisterComponent<ReportScreen>("ReportScreen");
    TypeRegistry::RegisterComponent<ReportBar>("ReportBar");
    TypeRegistry::RegisterComponent<ReportDetailPanel>("ReportDetailPanel");
    TypeRegistry::RegisterComponent<HomeButtonPanel>("HomeButtonPanel");
}

}  // namespace dm
