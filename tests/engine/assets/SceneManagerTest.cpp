// Scenes: the build's list, loads carried out at the scene step of the next
// frame, background loads held at 0.9, objects kept across loads, and loads
// that are refused or fail leaving the current scene in place.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace dm {
namespace {

std::vector<std::string> g_events;

class ScnProbe : public Behaviour {
public:
    std::string label;
    int count = 1;
    Ref<GameObject> other;

    void Awake() override {
        // Every object of the scene is built, and references set, before any Awake.
        g_events.push_back("Awake " + label + (other ? " ->" + other->name() : ""));
    }
    void OnEnable() override { g_events.push_back("OnEnable " + label); }
    void Start() override { g_events.push_back("Start " + label); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + label); }

    static void Describe(Reflect<ScnProbe>& r) {
        r.Field("label", &ScnProbe::label).Field("count", &ScnProbe::count).Field("other", &ScnProbe::other);
    }
};

// Asks for the next scene from its Awake, during the scene step.
class ScnRelay : public Behaviour {
public:
    std::string next;
    void Awake() override { Engine::Get().scenes().LoadScene(next); }
    static void Describe(Reflect<ScnRelay>& r) { r.Field("next", &ScnRelay::next); }
};

// Lives on a kept object and waits for a background load.
class ScnWaiter : public Behaviour {
public:
    std::shared_ptr<SceneLoadOperation> op;
    bool resumed = false;
    std::string sceneAtResume;
    int frameAtResume = -1;

    Routine Wait() {
        co_await op;
        resumed = true;
        sceneAtResume = Engine::Get().scenes().GetActiveScene().name;
        frameAtResume = Engine::Get().time().frameCount;
    }
    static void Describe(Reflect<ScnWaiter>&) {}
};

bool Happened(const std::string& e) { return std::find(g_events.begin(), g_events.end(), e) != g_events.end(); }

class AssetsScenes : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::RegisterComponent<ScnProbe>("ScnProbe");
        TypeRegistry::RegisterComponent<ScnRelay>("ScnRelay");
        TypeRegistry::RegisterComponent<ScnWaiter>("ScnWaiter");
        g_events.clear();
    }
    SceneManager& scenes() { return t->scenes(); }
    // Loads a scene directly and runs the frame that carries it out.
    void Load(const std::string& name) {
        ASSERT_TRUE(scenes().LoadScene(name));
        t.Frame();
        ASSERT_EQ(scenes().GetActiveScene().name, name);
    }

    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content")}};
};

TEST_F(AssetsScenes, TheBuildsScenesComeFromTheList) {
    EXPECT_EQ(scenes().firstScene(), "Meadow");
    EXPECT_EQ(scenes().buildScenes(), (std::vector<std::string>{"Meadow", "Harbour", "Broken", "Sloppy", "Relay", "Listed"}));
    EXPECT_TRUE(scenes().IsKnown("Harbour"));
    EXPECT_FALSE(scenes().IsKnown("harbour"));
}

TEST_F(AssetsScenes, ALoadIsCarriedOutAtTheSceneStepOfTheNextFrame) {
    int loadedEvents = 0;
    std::string loadedName;
    scenes().sceneLoaded.Add([&](const Scene& s) {
        ++loadedEvents;
        loadedName = s.name;
        g_events.push_back("loaded " + s.name);
    });
    ASSERT_TRUE(scenes().LoadScene("Meadow"));
    EXPECT_EQ(GameObject::Find("Sun"), nullptr);  // not inside the call
    EXPECT_EQ(loadedEvents, 0);

    t.Frame();
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedName, "Meadow");
    const Scene& active = scenes().GetActiveScene();
    EXPECT_EQ(active.name, "Meadow");
    EXPECT_EQ(active.buildIndex, 0);
    EXPECT_TRUE(active.IsValid());

    // All built first, then every Awake/OnEnable, then the notice; Start follows
    // in the same frame's start step. The inactive object sleeps.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake sun ->Rock", "OnEnable sun", "Awake hill ->Sleeper", "OnEnable hill",
                                                  "Awake rock ->Sun", "OnEnable rock", "loaded Meadow", "Start sun",
                                                  "Start hill", "Start rock"}));

    GameObject* sun = GameObject::Find("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->tag(), "Light");
    EXPECT_EQ(sun->layer(), 3);
    EXPECT_EQ(sun->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(sun->transform()->localScale(), glm::vec3(2, 2, 1));  // z left out of a scale reads as 1
    EXPECT_NEAR(sun->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(sun->sceneHandle(), active.handle);
    EXPECT_NE(GameObject::Find("Hill/Rock"), nullptr);
    EXPECT_EQ(GameObject::Find("Sleeper"), nullptr);  // inactive
    EXPECT_EQ(t->ObjectCount(), 4);
}

TEST_F(AssetsScenes, EveryLoadReplacesTheSceneButKeptObjects) {
    Load("Meadow");
    const int meadowHandle = scenes().GetActiveScene().handle;
    Ref<GameObject> sun(GameObject::Find("Sun"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    g_events.clear();

    Load("Harbour");
    EXPECT_FALSE(sun);
    EXPECT_TRUE(Happened("OnDestroy sun"));
    EXPECT_FALSE(Happened("OnDestroy sleeper"));  // never woke, so no notice
    EXPECT_NE(GameObject::Find("Boat"), nullptr);
    EXPECT_EQ(GameObject::Find("Hill"), nullptr);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sceneHandle(), SceneManager::kDontDestroyOnLoadHandle);
    EXPECT_NE(scenes().GetActiveScene().handle, meadowHandle);
    EXPECT_EQ(t->ObjectCount(), 3);

    // Loading the same scene again builds it afresh.
    Ref<GameObject> boat(GameObject::Find("Boat"));
    Load("Harbour");
    EXPECT_FALSE(boat);
    EXPECT_NE(GameObject::Find("Boat"), nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(scenes().loadCount(), 3);
}

TEST_F(AssetsScenes, ABackgroundLoadIsHeldAtNinetyPercentUntilReleased) {
    Load("Meadow");
    auto op = scenes().LoadSceneAsync("Harbour");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->sceneName(), "Harbour");
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    op->allowSceneActivation = false;

    t.Frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(scenes().GetActiveScene().name, "Meadow");
    EXPECT_NE(GameObject::Find("Sun"), nullptr);

    op->allowSceneActivation = true;
    t.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes().GetActiveScene().name, "Harbour");
    EXPECT_NE(GameObject::Find("Boat"), nullptr);
}

TEST_F(AssetsScenes, ARoutineAwaitsABackgroundLoad) {
    Load("Meadow");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    auto* waiter = keeper->AddComponent<ScnWaiter>();
    waiter->op = scenes().LoadSceneAsync("Harbour");
    ASSERT_NE(waiter->op, nullptr);
    waiter->StartRoutine(waiter->Wait());
    EXPECT_FALSE(waiter->resumed);

    t.Frame();
    ASSERT_TRUE(waiter->resumed);
    EXPECT_EQ(waiter->sceneAtResume, "Harbour");
    EXPECT_EQ(waiter->frameAtResume, t.frame());
}

TEST_F(AssetsScenes, UnknownNamesAreRefusedAndNothingChanges) {
    Load("Meadow");
    const Scene before = scenes().GetActiveScene();
    const int objects = t->ObjectCount();
    int loadedEvents = 0;
    scenes().sceneLoaded.Add([&](const Scene&) { ++loadedEvents; });
    for (const std::string& name : std::vector<std::string>{"Nowhere", "meadow", "../Scenes/Meadow", "Meadow.scene", "",
                                                            "%2e%2e%2fScenes%2fMeadow", "file:///Meadow", "Mea dow"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(scenes().LoadScene(name));
        EXPECT_EQ(scenes().LoadSceneAsync(name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'" + name + "'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes.json"));
    }
    t.Frames(2);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(scenes().GetActiveScene().handle, before.handle);
    EXPECT_EQ(t->ObjectCount(), objects);
}

TEST_F(AssetsScenes, AFileThatDoesNotReadLeavesTheCurrentSceneInPlace) {
    Load("Meadow");
    const int handle = scenes().GetActiveScene().handle;
    Ref<GameObject> sun(GameObject::Find("Sun"));
    struct Case {
        const char* scene;
        const char* error;
    };
    for (const Case c : {Case{"Broken", "Broken.scene.json:4:52:"}, Case{"Listed", "Listed.scene.json: cannot be read"}}) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        auto op = scenes().LoadSceneAsync(c.scene);
        ASSERT_NE(op, nullptr);
        t.Frame();
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Scene '") + c.scene + "'"));
        EXPECT_TRUE(sun);
        EXPECT_EQ(scenes().GetActiveScene().handle, handle);
        EXPECT_EQ(scenes().GetActiveScene().name, "Meadow");
    }
    // The queue goes on after a failed load.
    Load("Harbour");
}

TEST_F(AssetsScenes, BadObjectsAreSkippedAndTheRestLoads) {
    LogCapture log;
    Load("Sloppy");
    // An unknown type: logged with the file and the object, the rest of the object loads.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sloppy.scene.json: object 'Crate': unknown component type 'NoSuchThing'"));
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetComponent<ScnProbe>(), nullptr);
    EXPECT_EQ(crate->GetComponent<ScnProbe>()->label, "crate");
    // A field of the wrong kind: the field keeps its default, the others load.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sloppy.scene.json: object 'Barrel': ScnProbe.count"));
    auto* barrel = GameObject::Find("Barrel")->GetComponent<ScnProbe>();
    EXPECT_EQ(barrel->label, "barrel");
    EXPECT_EQ(barrel->count, 1);
    EXPECT_EQ(GameObject::Find("Lamp")->GetComponent<ScnProbe>()->count, 4);
    EXPECT_EQ(log.ErrorCount(), 2);
}

// A load asked for while the scene step runs (from an Awake, or the
// scene-loaded notice) waits for the next frame, so a scene that loads
// another, or itself, cannot spin the step forever.
TEST_F(AssetsScenes, ALoadAskedDuringTheSceneStepWaitsForTheNextFrame) {
    Load("Relay");
    EXPECT_NE(GameObject::Find("Relay"), nullptr);
    t.Frame();
    EXPECT_EQ(scenes().GetActiveScene().name, "Harbour");

    int loads = 0;
    scenes().sceneLoaded.Add([&](const Scene& s) {
        ++loads;
        Engine::Get().scenes().LoadScene(s.name);  // reloads itself, once a frame
    });
    ASSERT_TRUE(scenes().LoadScene("Harbour"));
    t.Frame();
    EXPECT_EQ(loads, 1);
    t.Frame();
    EXPECT_EQ(loads, 2);
}

// A bundle's scene is read from memory, but its name is still a scene name
// that callers put into addresses.
TEST_F(AssetsScenes, ABundleSceneWithAnUnplainNameIsRefused) {
    LogCapture log;
    scenes().AddExternalScene("../Meadow", R"({"objects": []})", "odd.bundle/../Meadow.scene.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "odd.bundle/../Meadow.scene.json: scene name '../Meadow' refused"));
    EXPECT_FALSE(scenes().IsKnown("../Meadow"));
    scenes().AddExternalScene("Pier", R"({"objects": []})", "fine.bundle/Pier.scene.json");
    EXPECT_TRUE(scenes().IsKnown("Pier"));
    scenes().RemoveExternalScene("Pier");
}

// A list whose "first" is missing or unusable: the log says which scene the
// game starts with instead, or that there is none.
TEST(AssetsScenesList, AListWithoutAValidFirstSaysWhereTheGameStarts) {
    struct Case {
        const char* list;
        const char* first;    // firstScene() afterwards
        const char* message;  // in the error
    };
    const Case cases[] = {
        {R"({"scenes": ["Fine", "Other"]})", "Fine", "no valid \"first\" scene (none); starting with 'Fine'"},
        {R"({"first": 4, "scenes": ["Fine"]})", "Fine", "no valid \"first\" scene (4); starting with 'Fine'"},
        {R"({"first": "", "scenes": ["Other", "Fine"]})", "Other", "no valid \"first\" scene (\"\"); starting with 'Other'"},
        {R"({"first": "Gone", "scenes": ["Fine"]})", "", "the first scene 'Gone' is not in the list; there is no scene"},
        {R"({"scenes": []})", "", "no valid \"first\" scene (none) and no scene to start with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const auto dir = test::MakeTempDir("dinomath-first");
        std::filesystem::create_directories(dir / "Scenes");
        std::ofstream(dir / "scenes.json") << c.list;
        LogCapture log;
        {
            test::TestEngine other(test::TestEngineOptions{.contentDir = dir.string()});
            EXPECT_EQ(other->scenes().firstScene(), c.first);
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        std::filesystem::remove_all(dir);
    }
}

TEST(AssetsScenesList, UnsafeNamesInTheListAreRefused) {
    const auto dir = test::MakeTempDir("dinomath-scenes");
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "scenes.json") << R"({"first": "Fine", "scenes": ["Fine", "../Fine", "a/b", "x.y", "c:d", "", 4]})";
    std::ofstream(dir / "Scenes" / "Fine.scene.json") << R"({"objects": [{"name": "Fine"}]})";
    LogCapture log;
    {
        test::TestEngine other(test::TestEngineOptions{.contentDir = dir.string()});
        EXPECT_EQ(other->scenes().buildScenes(), std::vector<std::string>{"Fine"});
        EXPECT_EQ(log.ErrorCount(), 6);
        EXPECT_FALSE(other->scenes().LoadScene("../Fine"));
        EXPECT_TRUE(other->scenes().LoadScene("Fine"));
        other.Frame();
        EXPECT_NE(GameObject::Find("Fine"), nullptr);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dm
