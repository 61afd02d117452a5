// MgrPrefab: objects from templates of the resources or of bundles, placed
// under a parent or in the world and handed to the callback; the bundle name
// derived from the template name; disposal at once or after a delay.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrTool.h"
#include "tests/game/app/AppTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr const char* kCrowd = "Crowds/Crowd20";  // in the resources and in the bundle Crowds2FCrowd20

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class AppPrefab : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources' template of the same name has another root name, so
        // that the two sources can be told apart.
        content.Write("Resources/Prefabs/Crowds/Crowd20.template.json",
                      R"({"objects": [{"name": "FromResources", "children": [{"name": "Child"}]}]})");
        content.Write("Resources/Prefabs/Car.template.json",
                      R"({"objects": [{"name": "Car", "transform": {"position": [5, 5, 5], "scale": [1, 1, 1]}}]})");
        engine = std::make_unique<test::TestEngine>(content.options());
        prefab = App::GetMgrPrefab();
        ASSERT_NE(prefab, nullptr);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 2.0) { return test::RunUntil(*engine, done, seconds); }
    test::AppTestContent content;
    std::unique_ptr<test::TestEngine> engine;
    MgrPrefab* prefab = nullptr;
};

TEST(AppPrefabNames, BundleNameIsTheEscapedNameWithoutPercentSigns) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"car_1", "car_1"}, {"Ab9", "Ab9"}, {"Crowds/Crowd20", "Crowds2FCrowd20"}, {"a b", "a20b"}, {"x%y", "x25y"}, {"", ""},
    };
    for (const auto& [name, bundle] : cases) EXPECT_EQ(MgrPrefab::BundleNameOf(name), bundle) << name;
}

TEST_F(AppPrefab, FromTheResourcesTheCallbackRunsWithinTheCall) {
    std::vector<GameObject*> got;
    prefab->SpawnPrefabAt(nullptr, "Car", {1, 2, 3}, [&](GameObject* go) { got.push_back(go); }, LoadSource::Resources);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->name(), "Car(Clone)");
    EXPECT_EQ(got[0]->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(got[0]->transform()->position(), {1, 2, 3}));

    // Without a callback the object is made all the same.
    prefab->SpawnPrefab(nullptr, "Car", nullptr, LoadSource::Resources);
    EXPECT_NE(GameObject::Find("Car(Clone)"), nullptr);
}

TEST_F(AppPrefab, UnderAParentAtALocalPositionKeepingWorldRotationAndScale) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* made = nullptr;
    prefab->SpawnPrefabAt(parent, "Car", {1, 0, 0}, [&](GameObject* go) { made = go; }, LoadSource::Resources);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_TRUE(Near(made->transform()->localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(made->transform()->lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(made->transform()->eulerAngles(), {0, 0, 0}));
    EXPECT_TRUE(Near(made->transform()->position(), {10, 2, 0}));

    // SpawnPrefab puts it at local zero.
    prefab->SpawnPrefab(parent, "Car", [&](GameObject* go) { made = go; }, LoadSource::Resources);
    EXPECT_TRUE(Near(made->transform()->localPosition(), {0, 0, 0}));
}

TEST_F(AppPrefab, AParentDestroyedWhileTheBundleLoadsCountsAsNone) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    Ref<GameObject> made;
    prefab->SpawnPrefabAt(parent, kCrowd, {1, 2, 0}, [&](GameObject* go) { made = go; }, LoadSource::Bundle);
    Destroy(parent);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(made); }));
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(made->transform()->position(), {1, 2, 0}));
}

TEST_F(AppPrefab, MissingTemplateMakesNothingWithTheEnginesError) {
    LogCapture log;
    int calls = 0;
    const int before = engine->engine().ObjectCount();
    prefab->SpawnPrefab(nullptr, "NoSuchCar", [&](GameObject*) { ++calls; }, LoadSource::Resources);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine->engine().ObjectCount(), before);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(AppPrefab, SourceDecidesThePathAndAutoFollowsTheResourceMode) {
    App* app = App::Instance();
    struct Case {
        LoadSource source;
        ResourceMode mode;
        const char* root;  // name of the made object, or "" for none
    };
    const Case cases[] = {
        {LoadSource::Resources, ResourceMode::Bundle, "FromResources(Clone)"},
        {LoadSource::Bundle, ResourceMode::Resource, "Crowd20(Clone)"},
        {LoadSource::Auto, ResourceMode::Resource, "FromResources(Clone)"},
        {LoadSource::Auto, ResourceMode::Bundle, "Crowd20(Clone)"},
        {static_cast<LoadSource>(3), ResourceMode::Resource, ""},
        {static_cast<LoadSource>(-1), ResourceMode::Bundle, ""},
        {LoadSource::Auto, static_cast<ResourceMode>(2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.source)) + " " + std::to_string(static_cast<int>(c.mode)));
        app->SetResourceMode(c.mode);
        LogCapture log;
        std::vector<std::string> got;
        const int before = engine->engine().ObjectCount();
        prefab->SpawnPrefab(nullptr, kCrowd, [&](GameObject* go) { got.push_back(go->name()); }, c.source);
        engine->Frames(10);
        if (*c.root) {
            ASSERT_EQ(got, std::vector<std::string>{c.root});
        } else {
            EXPECT_TRUE(got.empty());
            EXPECT_EQ(engine->engine().ObjectCount(), before);
        }
        EXPECT_EQ(log.ErrorCount(), 0);
        for (const std::string& name : got) Destroy(GameObject::Find(name));
        engine->Frame();
    }
}

TEST_F(AppPrefab, FromABundleTheBundleIsUnloadedRightAfterTakingTheTemplate) {
    MgrBundle* bundles = App::GetMgrBundle();
    std::vector<Ref<GameObject>> made;
    auto keep = [&](GameObject* go) { made.emplace_back(go); };
    prefab->SpawnPrefab(nullptr, kCrowd, keep, LoadSource::Bundle);
    EXPECT_TRUE(made.empty());  // on a later frame: the bundle was not cached
    ASSERT_TRUE(RunUntil([&] { return made.size() == 1; }));
    EXPECT_FALSE(bundles->HasBundle("Crowds2FCrowd20"));
    // The second creation fetches the bundle again.
    prefab->SpawnPrefab(nullptr, kCrowd, keep, LoadSource::Bundle);
    EXPECT_EQ(made.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return made.size() == 2; }));
    EXPECT_FALSE(bundles->HasBundle("Crowds2FCrowd20"));
    for (auto& r : made) {
        ASSERT_TRUE(r);
        int count = 0;
        r->VisitTree(true, [&](const GameObject*) { return ++count, true; });
        EXPECT_EQ(count, 20);
    }
    // The objects stay after their bundle is gone.
    engine->Frames(3);
    for (auto& r : made) EXPECT_TRUE(r);
}

TEST_F(AppPrefab, FromACachedBundleTheCallbackRunsWithinTheCall) {
    MgrBundle* bundles = App::GetMgrBundle();
    bundles->StartRoutine(bundles->LoadBundle("Crowds2FCrowd20"));
    ASSERT_TRUE(RunUntil([&] { return bundles->HasBundle("Crowds2FCrowd20"); }));
    GameObject* made = nullptr;
    prefab->SpawnPrefabAt(nullptr, kCrowd, {0, 3, 0}, [&](GameObject* go) { made = go; }, LoadSource::Bundle);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Near(made->transform()->position(), {0, 3, 0}));
    EXPECT_FALSE(bundles->HasBundle("Crowds2FCrowd20"));
}

TEST_F(AppPrefab, MissingBundleOrTemplateMakesNothing) {
    LogCapture log;
    int calls = 0;
    prefab->SpawnPrefab(nullptr, "NoSuchCar", [&](GameObject*) { ++calls; }, LoadSource::Bundle);
    engine->Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.ErrorCount(), 1);  // the failed request, logged by MgrBundle
}

TEST_F(AppPrefab, DestroyAndUnloadAtOnceOrAfterADelay) {
    struct Case {
        float delay;
        int frames;  // frames after which the object is gone (0 and -1: at the end of the next one)
    };
    for (const Case c : {Case{0.0f, 1}, Case{0.5f, 30}, Case{-1.0f, 1}}) {
        SCOPED_TRACE(c.delay);
        GameObject* go = nullptr;
        prefab->SpawnPrefab(nullptr, "Car", [&](GameObject* g) { go = g; }, LoadSource::Resources);
        ASSERT_NE(go, nullptr);
        // The template the object was made from; only the resource cache holds it.
        const std::weak_ptr<Asset> loaded = Resources::Load("Prefabs/Car");
        ASSERT_FALSE(loaded.expired());
        Ref<GameObject> ref(go);
        prefab->DestroyAndUnload(go, c.delay);
        EXPECT_TRUE(ref);  // removed at the end of a frame, never within the call
        engine->Frames(c.frames - 1);
        EXPECT_TRUE(ref);
        engine->Frame();
        EXPECT_FALSE(ref);
        EXPECT_TRUE(loaded.expired()) << "the template is still loaded";
    }
}

TEST_F(AppPrefab, DisposalAskedDuringAFrame) {
    // Asked in an Update: 0 removes the object at the end of that frame; -1
    // waits for the next frame's delayed calls.
    struct Asker : Behaviour {
        GameObject* target = nullptr;
        float delay = 0.0f;
        void Update() override {
            if (!target) return;
            App::GetMgrPrefab()->DestroyAndUnload(target, delay);
            target = nullptr;
        }
    };
    for (const auto& [delay, frames] : std::vector<std::pair<float, int>>{{0.0f, 1}, {-1.0f, 2}}) {
        SCOPED_TRACE(delay);
        GameObject* go = GameObject::Create("Doomed");
        Ref<GameObject> ref(go);
        Asker* asker = GameObject::Create("Asker")->AddComponent<Asker>();
        asker->target = go;
        asker->delay = delay;
        engine->Frames(frames - 1);
        EXPECT_TRUE(ref);
        engine->Frame();
        EXPECT_FALSE(ref);
    }
}

TEST_F(AppPrefab, DelayedDisposalEndsWithClearRepeats) {
    GameObject* go = GameObject::Create("Doomed");
    Ref<GameObject> ref(go);
    prefab->DestroyAndUnload(go, 0.5f);
    App::GetMgrTool()->ClearRepeats();
    engine->Frames(60);
    EXPECT_TRUE(ref);
    // A target already gone when the delay runs out is skipped.
    prefab->DestroyAndUnload(go, 0.1f);
    Destroy(go);
    LogCapture log;
    engine->Frames(10);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
