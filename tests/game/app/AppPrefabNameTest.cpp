// MgrPrefab with template names that are not plain paths: nothing is asked
// of the bundles and one error names the template; the names the game uses
// still come from their bundle.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequestSystem.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "tests/game/app/AppTestContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

TEST(AppPrefabNameCheck, TemplateNamesThatAreNotPlainPathsMakeNothing) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    MgrPrefab* prefab = App::GetMgrPrefab();
    ASSERT_NE(prefab, nullptr);
    for (const std::string name : {"../Crowds/Crowd20", "/Crowds/Crowd20", "Crowds//Crowd20", "Crowds/../Crowd20", "C:Crowd20",
                                   "..", "", "Crowds\\Crowd20"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        int calls = 0;
        prefab->SpawnPrefab(nullptr, name, [&](GameObject*) { ++calls; }, LoadSource::Bundle);
        EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
        t.Frames(5);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(App::GetMgrBundle()->bundles().empty());
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "MgrPrefab: refused the template name")) << log.Entries()[0].message;
    }
    // A template path with its folder, escaped into its bundle's name.
    LogCapture log;
    GameObject* made = nullptr;
    prefab->SpawnPrefab(nullptr, "Crowds/Crowd20", [&](GameObject* go) { made = go; }, LoadSource::Bundle);
    for (int i = 0; i < 60 && !made; ++i) t.Frame();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Crowd20(Clone)");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
