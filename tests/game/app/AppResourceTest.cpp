// MgrResource: a name and a root folder make the resource path, joined as
// they stand; typed loads take only an asset of their type.
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/MgrResource.h"
#include "tests/game/app/AppTestContent.h"

#include <gtest/gtest.h>

namespace dm {
namespace {

// Writes one small asset under each root folder of a fresh temporary content folder, starts an
// engine on it and asks the running App's MgrResource for those assets by name and root. Every
// test gets its own folder and engine, so nothing loaded in one test carries over to another.
class AppResource : public ::testing::Test {
protected:
    void SetUp() override {
        // Assets are asked for without their extensions: Audios/car_click.txt answers to the path
        // "Audios/car_click".
        content.Write("Resources/Audios/car_click.txt", "audio");
        content.Write("Resources/Jsons/BoxLevelJson_1_1.json", R"({"level": 1})");
        content.Write("Resources/Prefabs/Cars/car1.template.json", R"({"objects": [{"name": "car1"}]})");
        content.Write("Resources/Animations/run.txt", "anim");
        content.Write("Resources/Textures/sky.txt", "tex");
        content.Write("Resources/Top.txt", "top");
        engine = std::make_unique<test::TestEngine>(content.options());
        resources = App::GetMgrResource();
        ASSERT_NE(resources, nullptr);
    }
    // Declared before the engine so that it is destroyed after it: the folder is deleted only once
    // the engine is gone.
    test::AppTestContent content;
    std::unique_ptr<test::TestEngine> engine;
    MgrResource* resources = nullptr;
};

TEST_F(AppResource, EachRootPutsItsFolderInFrontOfTheName) {
    struct Case {
        const char* name;
        ResourceRoot root;
        const char* path;
    };
    // Root adds no prefix, so the last case reaches the file of the second one by carrying the
    // folder in its name.
    for (const Case c : {Case{"Top", ResourceRoot::Root, "Top"}, Case{"BoxLevelJson_1_1", ResourceRoot::JsonRoot, "Jsons/BoxLevelJson_1_1"},
                         Case{"Cars/car1", ResourceRoot::PrefabRoot, "Prefabs/Cars/car1"},
                         Case{"run", ResourceRoot::AnimationRoot, "Animations/run"},
                         Case{"sky", ResourceRoot::TextureRoot, "Textures/sky"},
                         Case{"car_click", ResourceRoot::AudioRoot, "Audios/car_click"},
                         Case{"Jsons/BoxLevelJson_1_1", ResourceRoot::Root, "Jsons/BoxLevelJson_1_1"}}) {
        const auto asset = resources->LoadResource(c.name, c.root);
        // Stops the test here, since the next line dereferences the asset.
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->path(), c.path);
    }
}

TEST_F(AppResource, MissingPathsAndUnknownRootsGiveNothingQuietly) {
    LogCapture log;
    EXPECT_EQ(resources->LoadResource("nothing_here", ResourceRoot::AudioRoot), nullptr);
    // car_click exists only under Audios, so the lookup of Jsons/car_click finds nothing; other
    // roots are not tried.
    EXPECT_EQ(resources->LoadResource("car_click", ResourceRoot::JsonRoot), nullptr);
    // Counted before the loop, so only missing paths are held to giving no warning; the error
    // count at the end covers unknown roots too.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // "Top" does exist under Root, so treating an unknown value as Root would return an asset and
    // fail here.
    for (int bad : {6, -1, 100}) {
        EXPECT_EQ(resources->LoadResource("Top", static_cast<ResourceRoot>(bad)), nullptr) << bad;
        EXPECT_EQ(resources->LoadResource<TextAsset>("Top", static_cast<ResourceRoot>(bad)), nullptr) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AppResource, TypedLoadsTakeOnlyTheirType) {
    // A level file is read as text.
    const auto level = resources->LoadResource<TextAsset>("BoxLevelJson_1_1", ResourceRoot::JsonRoot);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), R"({"level": 1})");
    // A path holding only a template: the untyped form gives it, text gives nothing.
    EXPECT_NE(std::dynamic_pointer_cast<Template>(resources->LoadResource("Cars/car1", ResourceRoot::PrefabRoot)),
              nullptr);
    EXPECT_NE(resources->LoadResource<Template>("Cars/car1", ResourceRoot::PrefabRoot), nullptr);
    // Same name and root as the load above, so only the requested type can make this null.
    EXPECT_EQ(resources->LoadResource<TextAsset>("Cars/car1", ResourceRoot::PrefabRoot), nullptr);
}

}  // namespace
}  // namespace dm
