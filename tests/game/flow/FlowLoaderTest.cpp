// MgrLevel: the eight load modes in both resource modes, frame by frame; the
// busy flag and refused calls, during "Loading" too; the tear-down order; the
// back key's removal; bundle URLs; and the mended faults (a scene that does
// not arrive, a name that is not a scene name, a load mode outside the eight).
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrBundle.h"
#include "game/app/MgrTool.h"
#include "game/flow/BackKeyHandler.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/SceneFader.h"
#include "tests/game/flow/FlowTestContent.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

// Records what a load does, frame by frame, counted from the frame after the
// call: "white" and "clear" when the veil starts a fade, "prepare" for the
// tear-down, "loaded <scene>" for the engine's notice and "free" when the
// loader takes calls again.
class Timeline {
public:
    Timeline(test::TestEngine& t, MgrLevel* level) : t_(t), level_(level), base_(t.frame()) {
        level_->SceneChanging.Add([this](const std::string&) { Add("prepare"); });
        t_->scenes().sceneLoaded.Add([this](const Scene& s) { Add("loaded " + s.name); });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            t_.Frame();
            Poll();
        }
    }
    const std::vector<std::string>& events() const { return events_; }
    float alpha() const { return fader() ? fader()->fadeColor().a : 0.0f; }

private:
    static SceneFader* fader() { return FindObjectOfType<SceneFader>(true); }
    void Add(const std::string& what) { events_.push_back(fmt::format("{} {}", t_.frame() - base_, what)); }
    void Poll() {
        if (SceneFader* f = fader()) {
            const float a = f->fadeColor().a, d = f->fadeDirection();
            if (d > 0 && (dir_ <= 0 || a < alpha_)) Add("white");
            if (d < 0 && (dir_ >= 0 || a > alpha_)) Add("clear");
            alpha_ = a;
            dir_ = d;
        }
        if (busy_ && !level_->isLoading()) Add("free");
        busy_ = level_->isLoading();
    }
    test::TestEngine& t_;
    MgrLevel* level_;
    int base_;
    float alpha_ = 0.0f, dir_ = 0.0f;
    bool busy_ = true;
    std::vector<std::string> events_;
};

class FlowLoader : public ::testing::Test {
protected:
    void SetUp() override {
        level = App::GetMgrLevel();
        t->scenes().LoadScene("start");
        t.Frames(20);  // the first scene is in and settled
        ASSERT_NE(level, nullptr);
    }
    void UseBundles() { App::Instance()->SetResourceMode(ResourceMode::Bundle); }
    bool RunUntil(const std::function<bool()>& done, double seconds = 7.0) { return test::RunUntil(t, done, seconds); }
    std::string ActiveScene() { return t->scenes().GetActiveScene().name; }

    test::FlowTestContent content;
    test::TestEngine t{content.options()};
    MgrLevel* level = nullptr;
};

struct ModeCase {
    LoadMode mode;
    bool bundles;
    std::vector<std::string> expected;  // with a delay of 0.5 s (30 frames)
    bool requests;                      // a bundle is requested
    bool endsWhite = false;             // the new scene is left to clear the veil
};

// 30 frames of delay, 18 frames for every 0.3 s, 60 for the 1 s of
// "Loading"; a load asked for in one frame is in at the next one. The loader
// is free 0.3 s after the last scene it brought in, and not before its
// routine has ended ("Loading" does not free it).
const std::vector<std::string> kLoadingFade = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                              "109 white", "128 loaded next", "128 clear", "146 free"};
const std::vector<std::string> kLoadingFadeIn = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                                "109 white", "128 loaded next", "146 free"};
const std::vector<std::string> kCacheStream = {"30 white", "48 prepare", "49 loaded Loading", "49 clear", "51 white",
                                               "70 loaded flowstream", "87 clear", "88 free"};
const std::vector<std::string> kCacheStreamIn = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                                 "51 white", "70 loaded flowstream", "88 free"};

const std::vector<ModeCase> kModes = {
    {LoadMode::Default, false, {"30 prepare", "31 loaded next", "49 free"}, false},
    {LoadMode::Default, true, {"30 prepare", "31 loaded next", "49 free"}, false},
    {LoadMode::FadeAsync, false, {"30 white", "48 prepare", "49 loaded next", "49 clear", "67 free"}, false},
    {LoadMode::FadeAsync, true, {"30 white", "48 prepare", "49 loaded next", "49 clear", "67 free"}, false},
    {LoadMode::StreamAsync, false, {"30 prepare", "31 loaded next", "49 free"}, false},
    {LoadMode::StreamAsync, true, {"30 prepare", "32 loaded flowstream", "50 free"}, true},
    {LoadMode::StreamFadeAsync, false, {"30 white", "48 prepare", "49 loaded next", "49 clear", "67 free"}, false},
    {LoadMode::StreamFadeAsync, true,
     {"30 white", "48 prepare", "50 loaded flowstream", "50 clear", "68 free"}, true},
    {LoadMode::LoadingFadeAsync, false, kLoadingFade, false},
    {LoadMode::LoadingFadeAsync, true, kLoadingFade, false},
    {LoadMode::LoadingStreamFadeAsync, false, kLoadingFade, false},
    {LoadMode::LoadingStreamFadeAsync, true,
     {"30 white", "48 prepare", "49 loaded Loading", "49 clear", "50 white", "51 loaded flowstream", "51 clear",
      "69 free"},
     true},
    {LoadMode::LoadingCacheStreamFadeAsync, false, kLoadingFade, false},
    {LoadMode::LoadingCacheStreamFadeAsync, true, kCacheStream, true},
    {LoadMode::LoadingCacheStreamFadeInAsync, false, kLoadingFadeIn, false, true},
    {LoadMode::LoadingCacheStreamFadeInAsync, true, kCacheStreamIn, true, true},
};

}  // namespace

class FlowLoadModes : public FlowLoader, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FlowLoadModes, FollowTheirMomentsToTheFrame) {
    const ModeCase& c = GetParam();
    if (c.bundles) UseBundles();
    // Only the bundle holds the streamed scene; the others come from the build.
    const std::string scene = c.requests ? test::FlowTestContent::kStreamed : "next";
    Timeline line(t, level);
    ASSERT_TRUE(level->LoadScene(scene, 0.5f, c.mode));
    EXPECT_EQ(level->currentRequest() != nullptr, c.requests);
    line.Run(200);
    EXPECT_EQ(line.events(), c.expected);
    EXPECT_FALSE(level->isLoading());
    EXPECT_EQ(line.alpha(), c.endsWhite ? 1.0f : 0.0f);
    EXPECT_EQ(level->sceneOperation(), nullptr);
    EXPECT_EQ(ActiveScene(), c.requests ? scene : "next");
}

static const char* ModeName(LoadMode m) {
    static const char* const names[] = {"Default",
                                        "FadeAsync",
                                        "StreamAsync",
                                        "StreamFadeAsync",
                                        "LoadingFadeAsync",
                                        "LoadingStreamFadeAsync",
                                        "LoadingCacheStreamFadeAsync",
                                        "LoadingCacheStreamFadeInAsync"};
    return names[static_cast<int>(m)];
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowLoadModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                             return std::string(ModeName(p.param.mode)) + (p.param.bundles ? "_Bundle" : "_Resource");
                         });

namespace {

// Widgets that note the order in which they go, and whether the unused
// assets had been freed by then.
std::vector<std::string>* g_gone = nullptr;
const std::weak_ptr<Template>* g_unused = nullptr;
void NoteGone(const std::string& what) {
    if (g_gone) g_gone->push_back(what + (g_unused && g_unused->expired() ? " after the assets" : ""));
}
struct ProbeSprite : UISprite {
    void OnDestroy() override {
        NoteGone("sprite " + gameObject()->name());
        UISprite::OnDestroy();
    }
};
struct ProbeTexture : UITexture {
    void OnDestroy() override {
        NoteGone("texture " + gameObject()->name());
        UITexture::OnDestroy();
    }
};
struct ProbeListener : UIEventListener {
    void OnDestroy() override {
        NoteGone("listener " + gameObject()->name());
        UIEventListener::OnDestroy();
    }
};
struct Host : Behaviour {};

struct AtExit {
    std::function<void()> run;
    ~AtExit() { run(); }
};

// Runs a check when the last copy of the callback that holds it goes: the
// moment a repeat or a pending delayed call is dropped. Disarmed when the
// test ends first.
struct OnDrop {
    OnDrop(std::shared_ptr<bool> a, std::function<void()> c) : armed(std::move(a)), check(std::move(c)) {}
    OnDrop(const OnDrop&) = delete;
    OnDrop& operator=(const OnDrop&) = delete;
    ~OnDrop() {
        if (*armed) check();
    }
    std::shared_ptr<bool> armed;
    std::function<void()> check;
};

}  // namespace

TEST_F(FlowLoader, TearDownRunsInItsOrderUnderFullWhite) {
    MgrAudio* audio = App::GetMgrAudio();
    MgrBundle* bundles = App::GetMgrBundle();
    MgrTool* tool = App::GetMgrTool();
    // An asset only the cache holds: freeing the unused assets drops it.
    const std::weak_ptr<Template> unused = Resources::Load<Template>("Confirm/ConfirmView");
    ASSERT_FALSE(unused.expired());
    std::vector<std::string> gone;
    std::vector<std::string> steps;
    const auto armed = std::make_shared<bool>(true);
    g_gone = &gone;
    g_unused = &unused;
    const AtExit disarm{[armed] {
        *armed = false;
        g_gone = nullptr;
        g_unused = nullptr;
    }};
    // A tracked sound and an object bundle...
    audio->PlayTrackedSound("car_click", true, 1.0f, 1.0f);
    ASSERT_TRUE(audio->IsPlaying("car_click"));
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(bundles->LoadBundle("sample"));
    ASSERT_TRUE(RunUntil([&] { return bundles->HasBundle("sample"); }));
    // ...are gone when the repeats and the pending delayed calls go, while
    // every widget and the unused asset are still there.
    const auto dropped = [&](const std::string& what) {
        return std::make_shared<OnDrop>(armed, [&, what] {
            EXPECT_FALSE(audio->IsPlaying("car_click")) << what;
            EXPECT_FALSE(bundles->HasBundle("sample")) << what;
            EXPECT_TRUE(gone.empty()) << what;
            EXPECT_FALSE(unused.expired()) << what;
            steps.push_back(what);
        });
    };
    tool->AddRandomRepeat(host->gameObject(), [probe = dropped("repeat")] {}, 5.0f, 6.0f);
    bool delayedRan = false;
    tool->DelayCall(5.0f, [&delayedRan, probe = dropped("delayed call")] { delayedRan = true; });
    // Widgets in the scene and on an object kept across loads.
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<ProbeListener>();
    kept->AddComponent<ProbeSprite>();
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<ProbeTexture>();
    panel->AddComponent<ProbeSprite>();
    Ref<GameObject> keptRef(kept);
    SceneFader::Instance();  // there from the start, so every frame of the fade is drawn

    level->SceneChanging.Add([&](const std::string& target) {
        // After the repeats, before the widgets.
        EXPECT_TRUE(gone.empty());
        EXPECT_FALSE(unused.expired());
        EXPECT_EQ(SceneFader::Instance()->fadeColor().a, 1.0f);  // the veil is whole
        steps.push_back("changing to " + target);
    });
    ASSERT_TRUE(level->LoadScene("next", 0.0f, LoadMode::FadeAsync));
    ASSERT_TRUE(RunUntil([&] { return !steps.empty(); }));
    // The frame of the tear-down has ended; the new scene is not in yet.
    EXPECT_EQ(ActiveScene(), "start");
    EXPECT_EQ(steps, (std::vector<std::string>{"repeat", "delayed call", "changing to next"}));
    // The widgets went in their order, each while the unused asset was still
    // cached; the asset went after them, in the same tear-down.
    EXPECT_EQ(gone, (std::vector<std::string>{"sprite Kept", "sprite Panel", "texture Panel", "listener Kept"}));
    EXPECT_TRUE(unused.expired());
    // Components go, not their objects.
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(kept->GetComponent<UIEventListener>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !level->isLoading(); }));
    t.Seconds(6.0);
    EXPECT_FALSE(delayedRan);
    EXPECT_TRUE(keptRef);
}

TEST_F(FlowLoader, ASecondCallIsRefusedUntilThreeTenthsAfterTheSceneLoaded) {
    std::vector<std::string> requested;
    level->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
    Ref<GameObject> back(FindObjectOfType<BackKeyHandler>()->gameObject());
    ASSERT_TRUE(level->LoadScene("next", 0.0f, LoadMode::Default));
    EXPECT_TRUE(level->isLoading());
    EXPECT_FALSE(level->LoadScene("title", 0.0f, LoadMode::Default));
    EXPECT_EQ(level->targetScene(), "next");
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    t.Frame();  // the back key's object is gone by the end of the accepting frame
    EXPECT_FALSE(back);

    int loadedAt = -1;
    t->scenes().sceneLoaded.Add([&](const Scene&) { loadedAt = t.frame(); });
    ASSERT_TRUE(RunUntil([&] { return loadedAt >= 0; }));
    EXPECT_EQ(ActiveScene(), "next");
    t.Frames(17);
    EXPECT_FALSE(level->LoadScene("title", 0.0f, LoadMode::Default));  // 17 frames after
    t.Frame();
    EXPECT_TRUE(level->LoadScene("title", 0.0f, LoadMode::Default));  // 18 frames: 0.3 s
    EXPECT_EQ(requested, (std::vector<std::string>{"next", "title"}));
}

TEST_F(FlowLoader, ALoadModeOutsideTheEightIsRefusedAndTheLoaderStaysFree) {
    LogCapture log;
    Ref<GameObject> back(FindObjectOfType<BackKeyHandler>()->gameObject());
    EXPECT_FALSE(level->LoadScene("next", 0.0f, static_cast<LoadMode>(8)));
    EXPECT_FALSE(level->LoadScene("next", 0.0f, static_cast<LoadMode>(-1)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a load mode"));
    EXPECT_FALSE(level->isLoading());
    EXPECT_TRUE(level->targetScene().empty());
    t.Frame();
    EXPECT_TRUE(back);  // nothing of the old scene went
    EXPECT_TRUE(level->LoadScene("next", 0.0f, LoadMode::Default));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "next"; }));
}

// A streamed load whose bundle cannot be fetched ends in the fallback scene
// "title" with the veil clear and the loader free again.
class FlowFailedBundle : public FlowLoader, public ::testing::WithParamInterface<LoadMode> {};

TEST_P(FlowFailedBundle, EndsInTheFallbackSceneWithTheLoaderFree) {
    UseBundles();
    LogCapture log;
    ASSERT_TRUE(level->LoadScene("nosuchscene", 0.0f, GetParam()));
    ASSERT_NE(level->currentRequest(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "title" && !level->isLoading(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, level->currentRequest()->error()));
    EXPECT_FALSE(level->currentRequest()->error().empty());
    t.Frames(30);
    EXPECT_EQ(FindObjectOfType<SceneFader>(true) ? SceneFader::Instance()->fadeColor().a : 0.0f, 0.0f);
    EXPECT_TRUE(level->LoadScene(test::FlowTestContent::kStreamed, 0.0f, GetParam()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == test::FlowTestContent::kStreamed; }));
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowFailedBundle,
                         ::testing::Values(LoadMode::StreamAsync, LoadMode::StreamFadeAsync,
                                           LoadMode::LoadingStreamFadeAsync, LoadMode::LoadingCacheStreamFadeAsync,
                                           LoadMode::LoadingCacheStreamFadeInAsync),
                         [](const ::testing::TestParamInfo<LoadMode>& p) { return ModeName(p.param); });

// A second load while "Loading" shows is refused, as any call during a load:
// the running load keeps its target and its request and ends where it meant to.
struct OverlapCase {
    LoadMode mode;
    bool bundles;
    const char* scene;
    int frame;  // after the loader used to free itself, with "Loading" on screen
};

class FlowLoadingOverlap : public FlowLoader, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(FlowLoadingOverlap, ASecondLoadWhileLoadingShowsIsRefused) {
    const OverlapCase& c = GetParam();
    if (c.bundles) UseBundles();
    std::vector<std::string> loaded;
    t->scenes().sceneLoaded.Add([&](const Scene& s) { loaded.push_back(s.name); });
    ASSERT_TRUE(level->LoadScene(c.scene, 0.5f, c.mode));
    const std::shared_ptr<WebRequest> request = level->currentRequest();
    t.Frames(c.frame);
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(level->isLoading());
    EXPECT_FALSE(level->LoadScene("title", 0.0f, c.mode));
    EXPECT_FALSE(level->LoadScene("title", 0.0f, LoadMode::Default));
    EXPECT_EQ(level->targetScene(), c.scene);
    EXPECT_EQ(level->currentRequest(), request);
    ASSERT_TRUE(RunUntil([&] { return !level->isLoading(); }));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", c.scene}));
    EXPECT_TRUE(level->LoadScene("title", 0.0f, LoadMode::Default));
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowLoadingOverlap,
                         ::testing::Values(OverlapCase{LoadMode::LoadingFadeAsync, false, "next", 80},
                                           OverlapCase{LoadMode::LoadingCacheStreamFadeAsync, true,
                                                       test::FlowTestContent::kStreamed, 68}));

// A scene that does not arrive after the old one is torn down (in neither the
// build nor the bundle, or its file broken): the log says so, the fallback
// scene comes in with the veil cleared, and the loader takes calls again.
struct LostCase {
    LoadMode mode;
    bool bundles;
    const char* scene;
    const char* why;
};

class FlowLostScene : public FlowLoader, public ::testing::WithParamInterface<LostCase> {};

TEST_P(FlowLostScene, EndsInTheFallbackSceneWithTheLoaderFree) {
    const LostCase& c = GetParam();
    if (c.bundles) UseBundles();
    LogCapture log;
    ASSERT_TRUE(level->LoadScene(c.scene, 0.0f, c.mode));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "title" && !level->isLoading(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("MgrLevel: the scene '{}' {}", c.scene, c.why)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "going to the scene 'title' instead"));
    t.Frames(30);
    EXPECT_EQ(SceneFader::Instance()->fadeColor().a, 0.0f);
    EXPECT_EQ(level->sceneOperation(), nullptr);
    EXPECT_TRUE(level->LoadScene("next", 0.0f, LoadMode::Default));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "next"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Flow, FlowLostScene,
    ::testing::Values(LostCase{LoadMode::Default, false, "nosuchscene", "is missing"},
                      LostCase{LoadMode::FadeAsync, false, "broken", "could not be read"},
                      LostCase{LoadMode::LoadingFadeAsync, false, "selectgame", "is missing"},
                      LostCase{LoadMode::LoadingCacheStreamFadeInAsync, false, "broken", "could not be read"},
                      // The bundle "sample" arrives but holds no scene of its name.
                      LostCase{LoadMode::StreamAsync, true, "sample", "is missing"},
                      LostCase{LoadMode::StreamFadeAsync, true, "sample", "is missing"},
                      LostCase{LoadMode::LoadingStreamFadeAsync, true, "sample", "is missing"},
                      LostCase{LoadMode::LoadingCacheStreamFadeAsync, true, "sample", "is missing"}),
    [](const ::testing::TestParamInfo<LostCase>& p) {
        return std::string(ModeName(p.param.mode)) + (p.param.bundles ? "_Bundle" : "_Resource");
    });

// "Loading" itself broken: the load goes to the fallback scene from the white,
// and the loader's error names the file to mend and where it breaks.
TEST(FlowLoaderBrokenLoading, EndsInTheFallbackScene) {
    for (const bool bundles : {false, true}) {
        SCOPED_TRACE(bundles);
        test::FlowTestContent content;
        content.Write("Scenes/Loading.scene.json", "{");
        test::TestEngine t{content.options()};
        MgrLevel* level = App::GetMgrLevel();
        if (bundles) App::Instance()->SetResourceMode(ResourceMode::Bundle);
        LogCapture log;
        ASSERT_TRUE(level->LoadScene(test::FlowTestContent::kStreamed, 0.0f, LoadMode::LoadingCacheStreamFadeAsync));
        for (int i = 0; i < 200 && level->isLoading(); ++i) t.Frame();
        EXPECT_FALSE(level->isLoading());
        EXPECT_EQ(t->scenes().GetActiveScene().name, "title");
        const std::string file = (std::filesystem::path(content.dir()) / "Scenes/Loading.scene.json").string();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "MgrLevel: the scene 'Loading' could not be read (" + file + ":1:2: "))
            << file;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "going to the scene 'title' instead"));
        EXPECT_EQ(SceneFader::Instance()->fadeColor().a, 0.0f);
    }
}

// A build without "title" (the default back target): the back key's load
// goes to the first scene, and the back key works again there.
TEST(FlowLoaderNoTitle, TheBackKeyToTitleEndsInTheFirstSceneAndWorksAgain) {
    test::FlowTestContent content;
    content.Write("scenes.json", R"({"first": "start", "scenes": ["start", "next", "Loading"]})");
    test::TestEngine t{content.options()};
    MgrLevel* level = App::GetMgrLevel();
    t->scenes().LoadScene("start");
    t.Frames(20);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LogCapture log;
        const int loadsBefore = t->scenes().loadCount();
        Input::QueueKey(KeyCode::Escape, true);
        t.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        EXPECT_EQ(level->targetScene(), "title");
        for (int i = 0; i < 300 && level->isLoading(); ++i) t.Frame();
        EXPECT_FALSE(level->isLoading());
        EXPECT_EQ(t->scenes().GetActiveScene().name, "start");
        EXPECT_EQ(t->scenes().loadCount(), loadsBefore + 2);  // "Loading", then "start"
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the scene 'title' is missing"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "going to the scene 'start' instead"));
        EXPECT_NE(FindObjectOfType<BackKeyHandler>(), nullptr);
    }
    Input::Reset();
}

// A name that is not a plain scene name never reaches a file address: it is
// refused before anything of the old scene goes, in both resource modes.
TEST_F(FlowLoader, NamesThatAreNotSceneNamesAreRefusedBeforeAnythingHappens) {
    Ref<GameObject> back(FindObjectOfType<BackKeyHandler>()->gameObject());
    std::vector<std::string> requested;
    level->LoadRequested.Add([&](const std::string& name) { requested.push_back(name); });
    for (const bool bundles : {false, true}) {
        App::Instance()->SetResourceMode(bundles ? ResourceMode::Bundle : ResourceMode::Resource);
        for (const char* name : {"../flowstream", "..", "a/b", "..\\flowstream", "/etc/passwd", "file:///etc/passwd",
                                 "http://example.com/x", "%2e%2e%2fflowstream", "flowstream.bundle", "next?x", ""}) {
            SCOPED_TRACE(std::string(name) + (bundles ? " (bundles)" : ""));
            LogCapture log;
            EXPECT_FALSE(level->LoadScene(name, 0.0f, LoadMode::StreamAsync));
            EXPECT_FALSE(level->LoadScene(name, 0.0f, LoadMode::LoadingCacheStreamFadeAsync));
            EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("MgrLevel: '{}' is not a scene name", name)));
            EXPECT_FALSE(level->isLoading());
            EXPECT_EQ(level->currentRequest(), nullptr);
        }
    }
    t.Frame();
    EXPECT_TRUE(back);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(level->targetScene().empty());
    EXPECT_TRUE(level->LoadScene(test::FlowTestContent::kStreamed, 0.0f, LoadMode::StreamAsync));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == test::FlowTestContent::kStreamed; }));
}

TEST_F(FlowLoader, ScenesComeFromFileUrlsOfTheStreamingAssetsExceptOnAndroid) {
    EXPECT_EQ(level->bundleBasePath(), "file://" + Application::streamingAssetsPath() + "/");
    UseBundles();
    ASSERT_TRUE(level->LoadScene("flowstream", 0.0f, LoadMode::StreamAsync));
    EXPECT_EQ(level->currentRequest()->url(), "file://" + Application::streamingAssetsPath() + "/flowstream.bundle");
}

TEST(FlowLoaderAndroid, BundleBasePathHasNoScheme) {
    test::FlowTestContent content;
    test::TestEngine t{content.options()};
    Application::SetPlatform(RuntimePlatform::Android);
    MgrLevel* level = App::GetMgrLevel();
    const std::string base = level ? level->bundleBasePath() : "";
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(base, Application::streamingAssetsPath() + "/");
}

}  // namespace dm
