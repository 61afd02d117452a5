// MgrBundle: bundle URLs, fetching into the cache (plain and through the
// download cache), failures, two fetches of one name, unloading, and the
// eight request forms that load one asset out of a bundle.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequestSystem.h"
#include "game/app/App.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrPrefab.h"
#include "tests/game/app/AppTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dm {
namespace {

// The bundle packed by the build from content/Bundles/Crowds2FCrowd20/.
constexpr const char* kBundle = "Crowds2FCrowd20";
// Path of the template inside the bundle. MgrPrefab::BundleNameOf turns this path into kBundle,
// with "2F" in place of the slash.
constexpr const char* kTemplate = "Crowds/Crowd20";
// An asset of another type in the same bundle, so that a type mismatch can be told apart from an
// asset that is absent.
constexpr const char* kText = "Crowds/Note";

// Owns the routines a test starts. It sits on its own object, so stopping or destroying it leaves
// the bundle manager alone.
struct Host : Behaviour {};

class AppBundle : public ::testing::Test {
protected:
    void SetUp() override {
        bundles = App::GetMgrBundle();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // manager without a null check.
        ASSERT_NE(bundles, nullptr);
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Steps frames until `done` holds; false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, double seconds = 2.0) { return test::RunUntil(t, done, seconds); }
    // Runs a plain fetch and steps frames until the name is in the manager's cache. A failed
    // ASSERT leaves only this helper, so the calling test carries on after it.
    void Cache(const std::string& name) {
        host->StartRoutine(bundles->LoadBundle(name));
        ASSERT_TRUE(RunUntil([&] { return bundles->HasBundle(name); })) << name;
    }
    // Must stay above the engine: t is built from content.options(), and reverse destruction keeps
    // the content alive until the engine is gone.
    test::AppTestContent content;
    test::TestEngine t{content.options()};
    MgrBundle* bundles = nullptr;
    Host* host = nullptr;
};

TEST_F(AppBundle, UrlIsAFileUrlIntoTheStreamingAssets) {
    const std::string folder = Application::streamingAssetsPath();
    EXPECT_EQ(bundles->bundleRoot(), "file://" + folder + "/");
    EXPECT_EQ(bundles->UrlOf("cars 1"), "file://" + folder + "/cars 1.bundle");
    t.Frame();  // started: no change off Android
    EXPECT_EQ(bundles->bundleRoot(), "file://" + folder + "/");
}

TEST(AppBundleAndroid, UrlHasNoSchemeOnAndroidOnceStarted) {
    test::AppTestContent content;
    test::TestEngine t(content.options());
    Application::SetPlatform(RuntimePlatform::Android);
    MgrBundle* bundles = App::GetMgrBundle();
    ASSERT_NE(bundles, nullptr);
    t.Frame();
    EXPECT_EQ(bundles->UrlOf(kBundle), Application::streamingAssetsPath() + "/" + kBundle + ".bundle");
    // The plain path still reads the file.
    bundles->StartRoutine(bundles->LoadBundle(kBundle));
    t.Frames(5);
    EXPECT_TRUE(bundles->HasBundle(kBundle));
}

TEST_F(AppBundle, FetchStoresTheBundleAndACachedNameEndsAtOnce) {
    for (bool cachedFetch : {false, true}) {
        LogCapture log;
        const RoutineHandle h = host->StartRoutine(cachedFetch ? bundles->LoadBundleCached(kBundle) : bundles->LoadBundle(kBundle));
        EXPECT_TRUE(t->routines().IsRunning(h));
        EXPECT_FALSE(bundles->HasBundle(kBundle));  // never within the call
        ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
        EXPECT_TRUE(bundles->HasBundle(kBundle));
        ASSERT_NE(bundles->bundles().at(kBundle), nullptr);
        EXPECT_TRUE(bundles->bundles().at(kBundle)->Contains(kTemplate));

        // Cached: the routine ends in its first step, with no request and no message.
        const auto stored = bundles->bundles().at(kBundle);
        // The plain form is used here even after a download-cache fetch: both forms store into the
        // same map, so either one finds what the other left.
        const RoutineHandle again = host->StartRoutine(bundles->LoadBundle(kBundle));
        EXPECT_FALSE(t->routines().IsRunning(again));
        EXPECT_EQ(bundles->bundles().at(kBundle), stored);
        // The streamed message is evaluated only when the check fails, and then there is at least
        // one entry, so front() is valid.
        EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().message;

        // Empties the cache for the next pass; otherwise the download-cache form would find the
        // name and end without fetching.
        bundles->UnloadBundle(kBundle, false);
        EXPECT_FALSE(bundles->HasBundle(kBundle));
    }
}

TEST_F(AppBundle, MissingFileLogsItsErrorOnceAndCachesNothing) {
    for (bool cachedFetch : {false, true}) {
        LogCapture log;
        const RoutineHandle h = host->StartRoutine(cachedFetch ? bundles->LoadBundleCached("NoSuchBundle")
                                                               : bundles->LoadBundle("NoSuchBundle"));
        ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
        EXPECT_EQ(log.ErrorCount(), 1);
        // Together with the error count this rules out extra lines at any level, so the one entry
        // examined next is the error itself.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("NoSuchBundle.bundle"), std::string::npos) << log.Entries()[0].message;
        EXPECT_TRUE(bundles->bundles().empty());
    }
    // Names are case-sensitive: another case is another (missing) file.
    LogCapture log;
    host->StartRoutine(bundles->LoadBundle("crowds2fcrowd20"));
    t.Frames(5);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(bundles->bundles().empty());
}

TEST_F(AppBundle, TwoFetchesOfOneNameInOneFrameLeaveOneEntry) {
    LogCapture log;
    const RoutineHandle a = host->StartRoutine(bundles->LoadBundle(kBundle));
    const RoutineHandle b = host->StartRoutine(bundles->LoadBundleCached(kBundle));
    EXPECT_TRUE(t->routines().IsRunning(a));
    EXPECT_TRUE(t->routines().IsRunning(b));  // both asked, the name being absent
    ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(a) && !t->routines().IsRunning(b); }));
    // Both routines passed the cache check before either had stored anything. The one that
    // finishes later has to notice the entry and leave it: two fetches, one entry, no error.
    EXPECT_EQ(bundles->bundles().size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);  // the second bundle was never opened
}

TEST_F(AppBundle, UnloadingOneOrAll) {
    LogCapture log;
    bundles->UnloadAllBundles(true);  // empty: nothing happens
    bundles->UnloadBundle("absent", true);
    Cache(kBundle);
    Cache("sample");
    EXPECT_EQ(bundles->bundles().size(), 2u);
    // A shared copy, because the manager drops its own entry on unloading and the bundle's state
    // could not be asked for afterwards.
    const auto sample = bundles->bundles().at("sample");
    bundles->UnloadBundle("sample", false);
    bundles->UnloadBundle("sample", false);  // twice: the second does nothing
    EXPECT_FALSE(sample->isLoaded());
    EXPECT_EQ(bundles->bundles().size(), 1u);

    // Unloading with the objects destroys what was made from the bundle.
    const auto crowd = bundles->bundles().at(kBundle);
    GameObject* made = Instantiate(crowd->LoadAsset<Template>(kTemplate));
    ASSERT_NE(made, nullptr);
    // The handle turns false once the object is destroyed; the raw pointer would only dangle.
    Ref<GameObject> madeRef(made);
    bundles->UnloadAllBundles(true);
    EXPECT_TRUE(bundles->bundles().empty());
    EXPECT_FALSE(crowd->isLoaded());
    // The made object is looked at after a frame, which gives its destruction time to go through.
    t.Frame();
    EXPECT_FALSE(madeRef);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AppBundle, UnloadingAllUnloadsEveryBundleWithItsObjectsThenEmptiesTheCache) {
    LogCapture log;
    Cache(kBundle);
    Cache("sample");
    Cache("flowbench");
    // Copies taken before the unload, since the map that is walked here is empty afterwards.
    std::vector<std::shared_ptr<AssetBundle>> held;
    for (const auto& [name, bundle] : bundles->bundles()) held.push_back(bundle);
    const Ref<GameObject> made(Instantiate(bundles->bundles().at(kBundle)->LoadAsset<Template>(kTemplate)));
    ASSERT_TRUE(made);
    bundles->UnloadAllBundles(true);
    EXPECT_TRUE(bundles->bundles().empty());
    for (const auto& b : held) EXPECT_FALSE(b->isLoaded()) << b->name();
    // The list of loaded names is kept apart from the manager's map, so this catches a bundle that
    // left the map but stayed loaded.
    EXPECT_TRUE(AssetBundle::LoadedNames().empty());
    t.Frame();
    EXPECT_FALSE(made);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Holds a routine that runs a step given by the test inside the engine's
// routine pass, where a stopped routine's entry is swept only afterwards.
struct Stepper : Behaviour {
    std::function<void()> step;
    Routine Run() {
        // StartRoutine runs the first step within the call. Waiting one frame moves the step into
        // the engine's own routine pass, the situation this type is for.
        co_await NextFrame();
        if (step) step();
    }
};

TEST_F(AppBundle, AFetchStoppedWhileItWaitsEndsItsTransferAtOnce) {
    Stepper* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    // Stays at -1 if the step never runs or its ASSERT returns early, since that ASSERT leaves
    // only the lambda. Either way the comparison with 0 fails.
    int activeAfterStop = -1;
    stepper->step = [&] {
        // Started and stopped before the transfer is polled even once.
        host->StartRoutine(bundles->LoadBundle(kBundle));
        ASSERT_EQ(WebRequestSystem::Ensure()->activeCount(), 1);
        host->StopAllRoutines();
        activeAfterStop = WebRequestSystem::Ensure()->activeCount();
    };
    stepper->StartRoutine(stepper->Run());
    t.Frame();
    EXPECT_EQ(activeAfterStop, 0);
    t.Frames(3);
    EXPECT_FALSE(bundles->HasBundle(kBundle));  // and nothing arrived later
}

TEST_F(AppBundle, NamesThatCouldLeaveTheStreamingAssetsAreRefused) {
    // A real bundle beside the streaming-assets folder: "../sample" would read it.
    const std::string outside = content.dir() + "/sample.bundle";
    std::filesystem::copy_file(Application::streamingAssetsPath() + "/sample.bundle", outside);
    // Parent steps plain and percent-encoded, both kinds of separator, schemes, a drive prefix,
    // query and fragment marks, a line break and an overlong name of 201 letters. Several are
    // built around "sample", a bundle that really exists, so a name cut at its "?" or "#" would
    // load something instead of merely missing.
    const std::vector<std::string> names = {
        "../sample", "..", "..%2Fsample", "%2E%2E%2Fsample", "sub/sample", "sub\\sample", "/" + content.dir() + "/sample",
        "file://" + content.dir() + "/sample", "http://127.0.0.1/sample", "C:sample", "sample?x", "sample#x", "", "a\nb",
        std::string(201, 'a'),
    };
    for (const std::string& name : names) {
        // Forms 0 and 1 are the two plain fetches and form 2 is the asset request, so the name has
        // to be refused on each of these ways in.
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(name + " form " + std::to_string(form));
            LogCapture log;
            int calls = 0;
            auto count = [&](const std::shared_ptr<Asset>&) { ++calls; };
            Routine r = form == 0   ? bundles->LoadBundle(name)
                        : form == 1 ? bundles->LoadBundleCached(name)
                                    : bundles->LoadBundleAsset({.bundle = name,
                                                                .asset = kTemplate,
                                                                .onLoaded = count,
                                                                .type = &typeid(Template)});
            const RoutineHandle h = host->StartRoutine(std::move(r));
            // Read straight after the start, before any frame: a refusal that came only after a
            // request had gone out would show as 1.
            EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);  // never asked for
            ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(bundles->bundles().empty());
            EXPECT_TRUE(AssetBundle::LoadedNames().empty());
            ASSERT_EQ(log.ErrorCount(), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "MgrBundle: refused the bundle name")) << log.Entries()[0].message;
        }
    }
    // The names the game makes from template paths still load.
    Cache(MgrPrefab::BundleNameOf(kTemplate));
    EXPECT_TRUE(bundles->HasBundle(kBundle));
}

// ------------------------------------------------------------- asset forms

// Every request form: any asset or a typed one, at once or by asset request,
// a missing bundle fetched plainly or through the download cache.
struct FormInfo {
    const char* name;
    // When false, the request carries a null type and takes whatever asset lies at the path.
    bool typed;
    // When true, the asset arrives in a later step even if the bundle is already cached; when
    // false, a cached bundle gives its asset within StartRoutine.
    bool async;
    // Chooses the download-cache fetch. It says nothing about whether the manager already holds
    // the bundle; the tests call that preCached.
    bool cached;
};

// Three independent flags give 2 x 2 x 2 = 8 rows. The names appear only in failure traces.
const FormInfo kForms[] = {
    {"any, at once", false, false, false},
    {"any, at once, cached fetch", false, false, true},
    {"typed, at once", true, false, false},
    {"typed, at once, cached fetch", true, false, true},
    {"any, by request", false, true, false},
    {"any, by request, cached fetch", false, true, true},
    {"typed, by request", true, true, false},
    {"typed, by request, cached fetch", true, true, true},
};

// Turns one table row into a request. Passing the address of the type is sound although the
// routine outlives this call, because type_info objects last until the program ends.
Routine MakeLoad(MgrBundle* b, const FormInfo& f, const std::type_info& type, const std::string& bundle,
                 const std::string& asset, MgrBundle::OnLoaded onLoaded, bool unloadAfter) {
    return b->LoadBundleAsset({.bundle = bundle,
                               .asset = asset,
                               .onLoaded = std::move(onLoaded),
                               .type = f.typed ? &type : nullptr,
                               .async = f.async,
                               .cachedFetch = f.cached,
                               .unloadAfter = unloadAfter});
}

TEST_F(AppBundle, EveryFormCallsBackOnceWithTheAssetCachedOrNot) {
    for (const FormInfo& f : kForms) {
        for (bool preCached : {true, false}) {
            for (bool unloadAfter : {false, true}) {
                SCOPED_TRACE(std::string(f.name) + (preCached ? " cached" : " fetched") + (unloadAfter ? " unloadAfter" : ""));
                // The previous pass leaves the bundle cached when it ran without unloadAfter, so
                // each of the 8 x 2 x 2 = 32 passes clears the cache before setting up its own
                // start.
                bundles->UnloadAllBundles(false);
                if (preCached) Cache(kBundle);
                LogCapture log;
                std::vector<std::shared_ptr<Asset>> got;
                const RoutineHandle h = host->StartRoutine(MakeLoad(
                    bundles, f, typeid(Template), kBundle, kTemplate,
                    [&](const std::shared_ptr<Asset>& a) { got.push_back(a); }, unloadAfter));
                const bool atOnce = !f.async;
                // Only this pairing can finish inside StartRoutine: an uncached bundle needs a
                // transfer first, and the request forms wait for the asset even when the bundle is
                // there.
                if (preCached && atOnce) {
                    // Called back in the first step, and unloaded in it when asked.
                    EXPECT_EQ(got.size(), 1u);
                    EXPECT_FALSE(t->routines().IsRunning(h));
                    EXPECT_EQ(bundles->HasBundle(kBundle), !unloadAfter);
                } else {
                    EXPECT_TRUE(got.empty());
                }
                ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
                ASSERT_EQ(got.size(), 1u);
                ASSERT_NE(std::dynamic_pointer_cast<Template>(got[0]), nullptr);
                EXPECT_EQ(got[0]->path(), kTemplate);
                EXPECT_EQ(bundles->HasBundle(kBundle), !unloadAfter);
                // The asset stays usable after its bundle was unloaded.
                GameObject* made = Instantiate(std::dynamic_pointer_cast<Template>(got[0]));
                ASSERT_NE(made, nullptr);
                EXPECT_EQ(made->name(), "Crowd20(Clone)");
                // Keeps the clones from piling up over the passes.
                Destroy(made);
                EXPECT_EQ(log.ErrorCount(), 0);
            }
        }
    }
}

TEST_F(AppBundle, WrongTypeOrMissingAssetCallsNothingButStillUnloads) {
    // One asset path with the kind of form it is meant for, and whether the callback should come.
    struct Case {
        const char* asset;
        bool typedAsTemplate;
        bool found;
    };
    for (const FormInfo& f : kForms) {
        // In order: an existing asset of the wrong type, a path that holds nothing, and the first
        // asset again with no type asked for, which must be found.
        for (const Case c : {Case{kText, true, false}, Case{"Crowds/Nobody", false, false}, Case{kText, false, true}}) {
            // The four typed forms run one case and the four untyped forms run two, so 4 + 8 = 12
            // pairs, each with and without unloadAfter.
            if (c.typedAsTemplate != f.typed) continue;
            for (bool unloadAfter : {false, true}) {
                SCOPED_TRACE(std::string(f.name) + " " + c.asset + (unloadAfter ? " unloadAfter" : ""));
                bundles->UnloadAllBundles(false);
                int calls = 0;
                std::shared_ptr<Asset> got;
                const RoutineHandle h = host->StartRoutine(MakeLoad(
                    bundles, f, typeid(Template), kBundle, c.asset,
                    [&](const std::shared_ptr<Asset>& a) { ++calls, got = a; }, unloadAfter));
                ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
                EXPECT_EQ(calls, c.found ? 1 : 0);
                if (c.found) {
                    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(got), nullptr);
                }
                // Holds for found and missing assets alike: the unload belongs to the request, not
                // to a successful load.
                EXPECT_EQ(bundles->HasBundle(kBundle), !unloadAfter);
            }
        }
    }
}

TEST_F(AppBundle, MissingBundleFileGivesOneErrorAndNoCallback) {
    for (const FormInfo& f : kForms) {
        SCOPED_TRACE(f.name);
        LogCapture log;
        int calls = 0;
        // unloadAfter is true on purpose. With no bundle to unload, that step must not add a
        // second error to the one from the fetch.
        const RoutineHandle h = host->StartRoutine(MakeLoad(bundles, f, typeid(Template), "NoSuchBundle", kTemplate,
                                                            [&](const std::shared_ptr<Asset>&) { ++calls; }, true));
        ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(bundles->bundles().empty());
    }
}

TEST_F(AppBundle, TwoLoadsOfOneUncachedBundleInOneFrameBothCallBack) {
    for (const FormInfo& f : kForms) {
        SCOPED_TRACE(f.name);
        bundles->UnloadAllBundles(false);
        LogCapture log;
        int calls = 0;
        // A null asset adds 100, so the total of 2 can only come from two callbacks that both
        // carried an asset; one null among them would give 101.
        auto count = [&](const std::shared_ptr<Asset>& a) { calls += a ? 1 : 100; };
        // Neither load unloads afterwards, so the single shared entry can still be counted at the
        // end.
        const RoutineHandle a = host->StartRoutine(MakeLoad(bundles, f, typeid(Template), kBundle, kTemplate, count, false));
        const RoutineHandle b = host->StartRoutine(MakeLoad(bundles, f, typeid(Template), kBundle, kTemplate, count, false));
        ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(a) && !t->routines().IsRunning(b); }));
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(bundles->bundles().size(), 1u);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST_F(AppBundle, EmptyCallbackStillLoadsAndUnloads) {
    // No callback and no type are given, so the routine has to pass over the callback step and
    // still reach the unload.
    const RoutineHandle h =
        host->StartRoutine(bundles->LoadBundleAsset({.bundle = kBundle, .asset = kTemplate, .unloadAfter = true}));
    ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
    EXPECT_FALSE(bundles->HasBundle(kBundle));
}

TEST_F(AppBundle, OuterRoutineStoppedWhileFetchingLeavesTheBundleCached) {
    int calls = 0;
    host->StartRoutine(bundles->LoadBundleAsset({.bundle = kBundle,
                                                 .asset = kTemplate,
                                                 .onLoaded = [&](const std::shared_ptr<Asset>&) { ++calls; },
                                                 .type = &typeid(Template),
                                                 .unloadAfter = true}));
    // Takes the outer routine down with its object. The fetch it was waiting for is not stopped
    // with it, unlike a LoadBundle routine that is itself stopped, so the bundle still arrives.
    // The callback and the unload were steps of the outer routine and never run, which is why the
    // entry stays despite unloadAfter.
    Destroy(host->gameObject());
    t.Frame();
    ASSERT_TRUE(RunUntil([&] { return bundles->HasBundle(kBundle); }));
    t.Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bundles->HasBundle(kBundle));  // until it is unloaded
}

TEST_F(AppBundle, ManagerGoneWhileLoadingEndsQuietly) {
    int calls = 0;
    auto count = [&](const std::shared_ptr<Asset>&) { ++calls; };
    const RoutineHandle h = host->StartRoutine(bundles->LoadBundleAsset(
        {.bundle = kBundle, .asset = kTemplate, .onLoaded = count, .async = true, .unloadAfter = true}));
    // Passed as a component, so the manager itself is what gets destroyed. The pointer must not be
    // used from here on; the rest of the test relies on the routine handle and the engine alone.
    Destroy(static_cast<Component*>(bundles));
    // The routine lives on the host, which is still there, so it has to end by itself instead of
    // waiting forever for a manager that is gone.
    ASSERT_TRUE(RunUntil([&] { return !t->routines().IsRunning(h); }));
    t.Frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace dm
