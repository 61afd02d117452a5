// MgrLevel: the eight load modes in both resource modes, frame by frame; the
// busy flag and refused calls; the tear-down order; the back key's removal;
// bundle URLs; and the mended faults (a failed bundle request, a load mode
// outside the eight).
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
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

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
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
    bool RunUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) t.Frame();
        return done();
    }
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
// "Loading"; a load asked for in one frame is in at the next one.
const std::vector<std::string> kLoadingFade = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                              "67 free", "109 white", "128 loaded next", "128 clear"};
const std::vector<std::string> kLoadingFadeIn = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                                "67 free", "109 white", "128 loaded next"};
const std::vector<std::string> kCacheStream = {"30 white", "48 prepare", "49 loaded Loading", "49 clear", "51 white",
                                               "67 free", "70 loaded flowstream", "87 clear"};
const std::vector<std::string> kCacheStreamIn = {"30 white", "48 prepare", "49 loaded Loading", "49 clear",
                                                 "51 white", "67 free", "70 loaded flowstream"};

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
      "67 free"},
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

// Widgets that note the order in which they go.
std::vector<std::string>* g_gone = nullptr;
struct ProbeSprite : UISprite {
    void OnDestroy() override {
        if (g_gone) g_gone->push_back("sprite " + gameObject()->name());
        UISprite::OnDestroy();
    }
};
struct ProbeTexture : UITexture {
    void OnDestroy() override {
        if (g_gone) g_gone->push_back("texture " + gameObject()->name());
        UITexture::OnDestroy();
    }
};
struct ProbeListener : UIEventListener {
    void OnDestroy() override {
        if (g_gone) g_gone->push_back("listener " + gameObject()->name());
        UIEventListener::OnDestroy();
    }
};
struct Host : Behaviour {};

}  // namespace

TEST_F(FlowLoader, TearDownRunsInItsOrderUnderTheUnfinishedWhite) {
    std::vector<std::string> gone;
    g_gone = &gone;
    // Sounds, an object bundle, repeats and a pending delayed call.
    MgrAudio* audio = App::GetMgrAudio();
    MgrBundle* bundles = App::GetMgrBundle();
    MgrTool* tool = App::GetMgrTool();
    audio->PlayTrackedSound("car_click", true, 1.0f, 1.0f);
    ASSERT_TRUE(audio->IsPlaying("car_click"));
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(bundles->LoadBundle("sample"));
    ASSERT_TRUE(RunUntil([&] { return bundles->HasBundle("sample"); }));
    tool->AddRandomRepeat(host->gameObject(), [] {}, 5.0f, 6.0f);
    bool delayedRan = false;
    tool->DelayCall(5.0f, [&] { delayedRan = true; });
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

    bool checked = false;
    level->SceneChanging.Add([&](const std::string& target) {
        // Sounds, bundles and repeats are gone before the handlers hear of it;
        // the widgets are still there.
        EXPECT_EQ(target, "next");
        EXPECT_FALSE(audio->IsPlaying("car_click"));
        EXPECT_TRUE(bundles->bundles().empty());
        EXPECT_TRUE(tool->repeats().empty());
        EXPECT_TRUE(gone.empty());
        EXPECT_NEAR(SceneFader::Instance()->fadeColor().a, 0.9f, 1e-4f);  // 18 of 20 frames
        checked = true;
    });
    ASSERT_TRUE(level->LoadScene("next", 0.0f, LoadMode::FadeAsync));
    ASSERT_TRUE(RunUntil([&] { return checked; }));
    EXPECT_EQ(gone, (std::vector<std::string>{"sprite Kept", "sprite Panel", "texture Panel", "listener Kept"}));
    // Components go, not their objects.
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(kept->GetComponent<UIEventListener>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !level->isLoading(); }));
    t.Seconds(6.0);
    EXPECT_FALSE(delayedRan);
    EXPECT_TRUE(keptRef);
    g_gone = nullptr;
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
