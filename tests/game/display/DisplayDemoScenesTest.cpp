// Every display piece has a demo scene of its own; each loads and runs a few
// seconds with nothing amiss in the log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

TEST(DisplayDemoScenes, EachRunsWithoutWarningsOrErrors) {
    for (const char* scene : {"flowdigits", "flowmeshes", "flowframes", "flowlanguages", "flowfinger",
                              "flowbehaviours", "flowrelays"}) {
        test::TestEngine t;
        RenderSystem::Ensure();
        LogCapture log;
        ASSERT_TRUE(t->scenes().LoadScene(scene)) << scene;
        t.Seconds(3.0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << scene;
        EXPECT_EQ(log.ErrorCount(), 0) << scene;
    }
}

}  // namespace
}  // namespace dm
