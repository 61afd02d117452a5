// The hub: made once from the template "App" on first use, with its six
// managers found on the template or added, kept across scene loads; the
// first-run key, the update check per channel, the debug message from the
// native side, the scene controller slot, and templates that cannot make a hub.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "game/app/MgrResource.h"
#include "game/app/MgrTool.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "tests/game/app/AppTestContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// Starts engines on temporary content, triggers the hub through App's static functions and
// inspects the objects that result. The hub appears on the first such call, so template, platform
// and stored preferences have to be in place before it. Counting live objects by name shows
// whether a hub was made once, twice or not at all, and child names show which managers were added
// and in what order. Loops build a new engine per case, since a hub once made would hide what a
// later first call does.
int CountNamed(const std::string& name) {
    int n = 0;
    for (auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && go->name() == name) ++n;
    return n;
}

// Direct children only, in sibling order and with inactive ones included, so comparing the result
// also pins the order in which managers are added.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> out;
    for (Transform* c : go->transform()->children()) out.push_back(c->gameObject()->name());
    return out;
}

// A hub template with the given App fields and children.
std::string HubTemplate(const std::string& appFields, const std::string& children = "[]",
                        const std::string& rootExtra = "") {
    // The pieces are spliced in as raw text: appFields and rootExtra must start with a comma, and
    // children must be a whole JSON array. For example, ", \"storeChannel\": 3" yields {"type":
    // "App", "storeChannel": 3}.
    return R"({"objects": [{"name": "App")" + rootExtra + R"(, "components": [{"type": "App")" + appFields +
           R"(}], "children": )" + children + "}]}";
}

TEST(AppHub, FirstAccessMakesOneHubWithSixManagersKeptAcrossLoads) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    // Starting the engine alone makes no hub.
    EXPECT_EQ(CountNamed("App"), 0);

    MgrTool* tool = App::GetMgrTool();
    ASSERT_NE(tool, nullptr);
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->gameObject()->name(), "App");
    EXPECT_EQ(ChildNames(app->gameObject()),
              (std::vector<std::string>{"MgrTool", "MgrResource", "MgrBundle", "MgrAudio", "MgrPrefab", "MgrLevel"}));
    EXPECT_NE(App::GetMgrResource(), nullptr);
    EXPECT_NE(App::GetMgrBundle(), nullptr);
    EXPECT_NE(App::GetMgrAudio(), nullptr);
    EXPECT_NE(App::GetMgrPrefab(), nullptr);
    EXPECT_NE(App::GetMgrLevel(), nullptr);
    EXPECT_TRUE(App::EnsureApp());
    EXPECT_EQ(CountNamed("App"), 1);

    // The template's settings, as the game ships them.
    EXPECT_EQ(app->storeChannel(), StoreChannel::GoogleFree);
    EXPECT_EQ(app->resourceMode(), ResourceMode::Resource);

    // Taken once the hub exists, so an equal count after the load means that no second hub or
    // manager was added.
    const int objects = t->ObjectCount();
    ASSERT_TRUE(t->scenes().LoadScene("next"));
    t.Frames(2);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "next");
    EXPECT_EQ(App::Instance(), app);
    EXPECT_EQ(App::GetMgrTool(), tool);
    EXPECT_EQ(t->ObjectCount(), objects);
    EXPECT_EQ(CountNamed("App"), 1);
}

TEST(AppHub, EveryAccessorMakesTheHubOnFirstUse) {
    const std::vector<std::pair<const char*, std::function<bool()>>> accessors = {
        {"GetMgrTool", [] { return App::GetMgrTool() != nullptr; }},
        {"GetMgrResource", [] { return App::GetMgrResource() != nullptr; }},
        {"GetMgrBundle", [] { return App::GetMgrBundle() != nullptr; }},
        {"GetMgrAudio", [] { return App::GetMgrAudio() != nullptr; }},
        {"GetMgrPrefab", [] { return App::GetMgrPrefab() != nullptr; }},
        {"GetMgrLevel", [] { return App::GetMgrLevel() != nullptr; }},
        {"EnsureApp", [] { return App::EnsureApp(); }},
    };
    test::AppTestContent content;
    for (const auto& [name, call] : accessors) {
        // A new engine per accessor, so each one is the very first call and has to make the hub
        // itself. The second call must then find that hub, not make another.
        test::TestEngine t(content.options());
        EXPECT_TRUE(call()) << name;
        EXPECT_TRUE(call()) << name;
        EXPECT_EQ(CountNamed("App"), 1) << name;
        EXPECT_EQ(CountNamed("MgrTool"), 1) << name;
    }
}

TEST(AppHub, ManagersOnTheTemplateAreKeptWhateverTheirNames) {
    // MgrTool on the hub object itself, MgrBundle on an active child of any
    // name (one level down), MgrPrefab on an inactive child: only the last is added.
    test::AppTestContent content(
        HubTemplate("", R"([{"name": "Timers", "components": [{"type": "MgrTool"}]},
                            {"name": "Deep", "children": [{"name": "Cache", "components": [{"type": "MgrBundle"}]}]},
                            {"name": "Sleeping", "active": false, "components": [{"type": "MgrPrefab"}]}])"));
    test::TestEngine t(content.options());
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(App::GetMgrTool()->gameObject()->name(), "Timers");
    EXPECT_EQ(App::GetMgrBundle()->gameObject()->name(), "Cache");
    MgrPrefab* prefab = App::GetMgrPrefab();
    ASSERT_NE(prefab, nullptr);
    // The lookup passes over the inactive child, so a new active object is added beside it under
    // the default name.
    EXPECT_EQ(prefab->gameObject()->name(), "MgrPrefab");
    EXPECT_TRUE(prefab->gameObject()->activeInHierarchy());
    EXPECT_EQ(ChildNames(app->gameObject()),
              (std::vector<std::string>{"Timers", "Deep", "Sleeping", "MgrResource", "MgrAudio", "MgrPrefab", "MgrLevel"}));
    EXPECT_EQ(app->gameObject()->GetComponentsInChildren<MgrTool>(true).size(), 1u);
    EXPECT_EQ(app->gameObject()->GetComponentsInChildren<MgrBundle>(true).size(), 1u);
    // The argument true includes inactive objects: the sleeping manager from the template plus the
    // added one.
    EXPECT_EQ(app->gameObject()->GetComponentsInChildren<MgrPrefab>(true).size(), 2u);
}

TEST(AppHub, ManagerOnTheHubObjectItselfIsFound) {
    test::AppTestContent content(R"({"objects": [{"name": "App", "components": [{"type": "App"}, {"type": "MgrAudio"}]}]})");
    test::TestEngine t(content.options());
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(App::GetMgrAudio()->gameObject(), app->gameObject());
    // Five children instead of six, because the audio manager already sits on the root.
    EXPECT_EQ(ChildNames(app->gameObject()),
              (std::vector<std::string>{"MgrTool", "MgrResource", "MgrBundle", "MgrPrefab", "MgrLevel"}));
}

TEST(AppHub, SecondHubKeepsTheFirstAsInstanceButTakesTheSlots) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    App* first = App::Instance();
    ASSERT_NE(first, nullptr);
    MgrTool* firstTool = App::GetMgrTool();

    // A hub put into the scene by hand, with a manager of its own.
    GameObject* other = GameObject::Create("OtherHub");
    // Inactive while it is put together, so App wakes only at SetActive(true), with its own
    // MgrTool already beside it.
    other->SetActive(false);
    MgrTool* ownTool = other->AddComponent<MgrTool>();
    other->AddComponent<App>();
    other->SetActive(true);

    EXPECT_EQ(App::Instance(), first);
    EXPECT_EQ(App::GetMgrTool(), ownTool);
    EXPECT_NE(App::GetMgrTool(), firstTool);
    // The second hub had only a MgrTool, so the managers it lacked were made under it and replaced
    // those of the first hub in the slots.
    EXPECT_EQ(App::GetMgrPrefab()->gameObject()->transform()->parent(), other->transform());

    ASSERT_TRUE(t->scenes().LoadScene("next"));
    t.Frames(2);
    EXPECT_FALSE(other->IsDestroyed());
    // A hub is moved out of the scene when it wakes, even when it does not become the instance.
    EXPECT_EQ(other->sceneHandle(), SceneManager::kDontDestroyOnLoadHandle);
    EXPECT_EQ(App::Instance(), first);
}

TEST(AppHub, FirstRunKeyCountsByPresenceOnly) {
    test::AppTestContent content;
    {
        test::TestEngine t(content.options());
        ASSERT_TRUE(App::EnsureApp());
        EXPECT_TRUE(App::isFirstRun());
        // Making the hub writes the key, so the next start that finds it no longer counts as a
        // first run.
        EXPECT_EQ(PreferenceStore::Shared().GetString("FirstRun"), "false");
    }
    // Even "true" means a later run, since the text is never consulted, and the stored text must
    // come back unchanged.
    for (const char* stored : {"true", "", "false"}) {
        test::TestEngine t(content.options());
        PreferenceStore::Shared().SetString("FirstRun", stored);
        ASSERT_TRUE(App::EnsureApp());
        EXPECT_FALSE(App::isFirstRun()) << '"' << stored << '"';
        // The fallback "unset" matches none of the stored texts, so a key that was lost cannot
        // pass for one that holds an empty text.
        EXPECT_EQ(PreferenceStore::Shared().GetString("FirstRun", "unset"), stored);
    }
    {
        // An int under the key is a key all the same.
        test::TestEngine t(content.options());
        PreferenceStore::Shared().SetInt("FirstRun", 1);
        ASSERT_TRUE(App::EnsureApp());
        EXPECT_FALSE(App::isFirstRun());
    }
}

TEST(AppHub, UpdateCheckOnlyOnHuaWeiFreeOncePerRun) {
    for (int channel = 0; channel <= 6; ++channel) {
        // The channel is read from the template, so each value needs its own content folder and
        // engine.
        test::AppTestContent content(HubTemplate(", \"storeChannel\": " + std::to_string(channel)));
        test::TestEngine t(content.options());
        // The record of native calls is static, so calls left from an earlier pass would otherwise
        // be counted here.
        NativeBridge::ClearCalls();
        ASSERT_TRUE(App::EnsureApp());
        // More accessor calls and a few frames give a repeated check the chance to show up.
        App::GetMgrTool();
        App::GetMgrAudio();
        t.Frames(3);
        const bool huaWeiFree = channel == static_cast<int>(StoreChannel::HuaWeiFree);
        EXPECT_EQ(App::Instance()->storeChannel(), static_cast<StoreChannel>(channel));
        const std::vector<NativeCall> expected =
            huaWeiFree ? std::vector<NativeCall>{NativeCall{"HWCheckUpdate", {}}} : std::vector<NativeCall>{};
        // Compares the whole list, so a repeated check or any other native call fails too, not
        // just a missing one.
        EXPECT_EQ(NativeBridge::Calls(), expected) << "channel " << channel;
    }
}

TEST(AppHub, FrameRateIsSetOnPhonesOnly) {
    const std::vector<std::pair<RuntimePlatform, int>> cases = {
        {RuntimePlatform::Android, 60},     {RuntimePlatform::IPhonePlayer, 60},  {RuntimePlatform::LinuxPlayer, -1},
        {RuntimePlatform::WindowsPlayer, -1}, {RuntimePlatform::OSXPlayer, -1},
    };
    test::AppTestContent content;
    for (const auto& [platform, fps] : cases) {
        test::TestEngine t(content.options());
        // Has to come before the hub is made, because the frame rate is chosen then. On the
        // desktop platforms the hub leaves it alone and -1 is read back.
        Application::SetPlatform(platform);
        ASSERT_TRUE(App::EnsureApp());
        EXPECT_EQ(Application::targetFrameRate(), fps) << static_cast<int>(platform);
    }
}

TEST(AppHub, HWDebugReachesTheHubByObjectAndMethodName) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    ASSERT_TRUE(App::EnsureApp());
    LogCapture log;
    // The hub object is called plainly "App", without the "(Clone)" that an instantiated template
    // otherwise carries. The sender knows object and method only as text, so renaming either would
    // break delivery without a compile error.
    GameObject* hub = GameObject::Find("App");
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->SendMessage("HWDebug", "update found"));
    ASSERT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Entries().back().message, "HWDebug: update found");
}

TEST(AppHub, SceneControllerSlot) {
    test::AppTestContent content;
    test::TestEngine t(content.options());

    // A controller that wakes registers itself (and makes the hub).
    GameObject* scene = GameObject::Create("Scene");
    // AddComponent on an active object wakes the controller within the call, so hub and slot can
    // be checked without a frame.
    MgrScene* controller = scene->AddComponent<MgrScene>();
    EXPECT_EQ(CountNamed("App"), 1);
    EXPECT_EQ(App::GetMgrScene(), controller);

    {
        LogCapture log;
        App::SetMgrScene(nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "MgrScene Error!"));
        EXPECT_EQ(log.ErrorCount(), 1);
        // A refused null leaves the registered controller in place.
        EXPECT_EQ(App::GetMgrScene(), controller);
    }

    // Once its object is gone, a fresh controller on a new object takes the
    // slot. The allocator may give the fresh one the old one's address, so
    // the old one is told apart by a handle, not by its address.
    const Ref<MgrScene> old(controller);
    Destroy(scene);
    t.Frame();
    EXPECT_FALSE(old);
    // The slot's controller is destroyed by now, so this call makes an object named "MgrScene" to
    // hold a new one. The next call must return that same controller, hence the count of one.
    MgrScene* fresh = App::GetMgrScene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "MgrScene");
    EXPECT_EQ(App::GetMgrScene(), fresh);
    EXPECT_EQ(CountNamed("MgrScene"), 1);
}

TEST(AppHub, GetMgrSceneInASceneWithoutControllerMakesTheHubToo) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    MgrScene* fresh = App::GetMgrScene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(App::GetMgrScene(), fresh);
    EXPECT_EQ(CountNamed("App"), 1);
}

TEST(AppHub, ExtraTemplateIsMadeOnceInTheSceneNotUnderTheHub) {
    test::AppTestContent content(HubTemplate(R"(, "extraTemplate": "Prefabs/Extra")"));
    // The setting names the template relative to Resources and without its ending: "Prefabs/Extra"
    // is read from Resources/Prefabs/Extra.template.json.
    content.Write("Resources/Prefabs/Extra.template.json", R"({"objects": [{"name": "Extra"}]})");
    test::TestEngine t(content.options());
    ASSERT_TRUE(App::EnsureApp());
    App::GetMgrTool();
    EXPECT_EQ(CountNamed("Extra(Clone)"), 1);
    GameObject* extra = GameObject::Find("Extra(Clone)");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->transform()->parent(), nullptr);
    ASSERT_TRUE(t->scenes().LoadScene("next"));
    t.Frames(2);
    // With no parent it belongs to the scene and goes with it, while the hub stays and does not
    // make it again.
    EXPECT_EQ(CountNamed("Extra(Clone)"), 0);
    EXPECT_EQ(CountNamed("App"), 1);
}

// Templates that cannot make a hub: each call fails the same way, with one
// error, returns null, and leaves nothing behind; the process goes on.
TEST(AppHub, HubThatCannotBeMadeFailsTheSameWayOnEveryCall) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", "-"},
        {"not JSON", "{ not json"},
        {"no App component", R"({"objects": [{"name": "App", "children": [{"name": "MgrTool", "components": [{"type": "MgrTool"}]}]}]})"},
        {"inactive root", HubTemplate("", "[]", R"(, "active": false)")},
        // The root's scene controller asks for the hub while it wakes, before
        // the App deeper down has run: no second copy, no recursion.
        {"App below the root",
         R"({"objects": [{"name": "Root", "components": [{"type": "MgrScene"}], "children": [{"name": "App", "components": [{"type": "App"}]}]}]})"},
    };
    for (const auto& [what, text] : cases) {
        test::AppTestContent content(text);
        test::TestEngine t(content.options());
        // The baseline without a hub. Each failed attempt has to return to it, so half-built
        // copies must be cleared away.
        const int before = t->ObjectCount();
        // Repeated so that a failed attempt cannot leave a flag or pointer behind that changes the
        // next one.
        for (int call = 0; call < 3; ++call) {
            LogCapture log;
            EXPECT_EQ(App::GetMgrTool(), nullptr) << what;
            EXPECT_EQ(App::GetMgrPrefab(), nullptr) << what;
            EXPECT_FALSE(App::EnsureApp()) << what;
            EXPECT_EQ(App::Instance(), nullptr) << what;
            // Four calls were made above, Instance() among them, and each tries anew and logs at
            // least one error. Some templates cost more than one line per try, hence a lower
            // bound.
            EXPECT_GE(log.ErrorCount(), 4) << what;
            // Gives objects destroyed during the failed attempts a frame to disappear before they
            // are counted.
            t.Frame();
            EXPECT_EQ(t->ObjectCount(), before) << what;
        }
    }
    // The plain missing template costs exactly one error line per call.
    test::AppTestContent content("-");
    test::TestEngine t(content.options());
    for (int call = 0; call < 2; ++call) {
        LogCapture log;
        EXPECT_EQ(App::GetMgrBundle(), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"App\""));
    }
}

TEST(AppHub, ALaterEngineGetsAFreshHub) {
    test::AppTestContent content;
    {
        test::TestEngine t(content.options());
        ASSERT_TRUE(App::EnsureApp());
    }
    test::TestEngine t(content.options());
    // The static hub pointer outlives an engine's scope, so the old hub must be forgotten with its
    // engine; otherwise the next accessor would hand out a manager that no longer exists.
    EXPECT_EQ(CountNamed("App"), 0);
    ASSERT_NE(App::GetMgrTool(), nullptr);
    EXPECT_EQ(CountNamed("App"), 1);
}

}  // namespace
}  // namespace dm
