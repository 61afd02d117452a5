// Asset bundles: assets by path and type read through the loaders of
// Resources, loads at once and on a later frame, scenes loaded in the
// background from a bundle, unloading with and without the objects made from
// it, bundles fetched by file URL, and files that are refused.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dm {
namespace {

namespace fs = std::filesystem;

// A zip made in memory from name -> contents, names taken as they are.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Packs the entries through a growable memory source instead of a file: the archive writes
    // into the source when it closes, and the result is then read back as a string. Names go in
    // unchecked, so a test can build archives with entries such as "../evil.json".
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    // An extra reference is taken because the archive gives up its own when it closes. Without it
    // the buffer would be gone before the bytes are read back; zip_source_free below drops it.
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    for (const auto& [name, data] : entries) {
        // The zero at the end leaves ownership of the bytes with the caller. libzip reads them
        // only in zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_RAW);
    }
    // Compression and writing happen here, so the source holds no finished archive before this
    // call.
    zip_close(za);
    std::string bytes;
    if (zip_source_open(out) == 0) {
        // Seeking to the end gives the size for the string, then the position goes back to 0 for
        // the read.
        zip_source_seek(out, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(out)));
        zip_source_seek(out, 0, SEEK_SET);
        zip_source_read(out, bytes.data(), bytes.size());
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&err);
    return bytes;
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fixture folder packed the way the build packs content/Bundles/<name>/.
std::string PackFixture(const std::string& folder) {
    // Entry names are taken relative to this folder with forward slashes, so the folder's own name
    // is not part of an asset's path.
    const fs::path root = test::FixturePath("bundles/" + folder);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) entries.emplace_back(fs::relative(e.path(), root).generic_string(), ReadFile(e.path()));
    // Directory iteration has no fixed order; sorting by name makes the entry order the same on
    // every machine.
    std::sort(entries.begin(), entries.end());
    return MakeZip(entries);
}

// Loaded bundles are listed by name across the whole process, so one left over from a test would
// block the same name in the next. TearDown runs before the members are destroyed, so the engine
// still exists while the bundles are unloaded.
class Bundles : public ::testing::Test {
protected:
    void TearDown() override { AssetBundle::UnloadAll(false); }
    test::TestEngine t;
};

TEST_F(Bundles, AssetsByPathAndType) {
    auto b = AssetBundle::LoadFromMemory(PackFixture("shapes"), "shapes");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "shapes");
    EXPECT_EQ(b->GetAllScenePaths(), std::vector<std::string>{"Shapes"});
    // Names come without their extension and once per path: "Prefabs/Box" is listed a single time
    // although it holds both a template and a text. The scene is listed only among the scene
    // paths.
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Jsons/Level_1", "Prefabs/Box"}));

    auto tmpl = b->LoadAsset<Template>("Prefabs/Box");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->root()["name"], "Box");
    EXPECT_EQ(tmpl->path(), "Prefabs/Box");
    auto text = b->LoadAsset<TextAsset>("Prefabs/Box");  // one path, two types
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(nlohmann::json::parse(text->text())["weight"], 4);
    EXPECT_EQ(b->LoadAsset("Prefabs/Box"), tmpl);  // untyped: templates first, as in Resources
    EXPECT_EQ(b->LoadAsset<Template>("Prefabs/Box"), tmpl);  // read once
    auto level = b->LoadAsset<TextAsset>("Jsons/Level_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(nlohmann::json::parse(level->text())["questions"], 5);

    // Capturing starts here so that the count below covers just the four failed lookups: a missing
    // path or a wrong type gives null without logging an error.
    LogCapture log;
    EXPECT_EQ(b->LoadAsset<Template>("Jsons/Level_1"), nullptr);  // not of that type
    EXPECT_EQ(b->LoadAsset("Prefabs/Crate"), nullptr);
    EXPECT_EQ(b->LoadAsset("Box"), nullptr);  // by path, not by file name
    EXPECT_EQ(b->LoadAsset("Scenes/Shapes"), nullptr);  // scenes are not assets
    EXPECT_EQ(log.ErrorCount(), 0);

    // Instantiated like any template.
    GameObject* box = Instantiate(tmpl);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box(Clone)");
    EXPECT_EQ(box->tag(), "Cargo");
}

TEST_F(Bundles, RefusesFilesThatAreNotBundlesAndEntriesThatLeaveTheBundle) {
    const std::string fine = "{\"a\": 1}";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a zip", ReadFile(test::FixturePath("bundles/notazip.bundle"))},
        {"empty", ""},
        {"text", "hello, this is not a bundle"},
        {"parent", MakeZip({{"Jsons/ok.json", fine}, {"../evil.json", fine}})},
        {"nested parent", MakeZip({{"Jsons/../../evil.json", fine}})},
        {"absolute", MakeZip({{"/etc/evil.json", fine}})},
        {"backslash", MakeZip({{"Jsons\\evil.json", fine}})},
        {"drive", MakeZip({{"C:/evil.json", fine}})},
    };
    // Each refusal must give null, log exactly one error with the bundle's name and leave nothing
    // registered. The "parent" case starts with a good entry, which shows that one bad name
    // refuses the whole file. "Jsons/../../evil.json" goes down one level and up two, so it ends
    // outside the bundle.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "bad"), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AssetBundle 'bad'"));
        EXPECT_TRUE(AssetBundle::LoadedNames().empty());
    }
    // A zip of files in no asset form is a bundle without assets.
    auto none = AssetBundle::LoadFromMemory(MakeZip({{"keep", "x"}}), "none");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetAllAssetNames().empty());
}

TEST_F(Bundles, OneBundleOfANameAtATime) {
    const std::string bytes = PackFixture("shapes");
    auto first = AssetBundle::LoadFromMemory(bytes, "shapes");
    ASSERT_NE(first, nullptr);
    {
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "shapes"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "already loaded"));
    }
    auto other = AssetBundle::LoadFromMemory(bytes, "Shapes");  // names are case-sensitive
    ASSERT_NE(other, nullptr);
    // The order matters in this comparison: names are sorted by character code, and 'S' (83) comes
    // before 's' (115).
    EXPECT_EQ(AssetBundle::LoadedNames(), (std::vector<std::string>{"Shapes", "shapes"}));
    EXPECT_EQ(AssetBundle::FindLoaded("shapes"), first);

    first->Unload(false);
    first->Unload(false);  // a second unload does nothing
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(AssetBundle::FindLoaded("shapes"), nullptr);
    // The returned pointer is a temporary that dies at the end of this statement, and the next
    // line finds the name gone again. Being listed does not keep a bundle loaded; someone has to
    // hold it.
    EXPECT_NE(AssetBundle::LoadFromMemory(bytes, "shapes"), nullptr);  // free again; dropped at once, too
    EXPECT_EQ(AssetBundle::LoadedNames(), std::vector<std::string>{"Shapes"});

    LogCapture log;
    // The object is still valid because first holds it, but using it after Unload logs an error,
    // unlike a path that is merely missing.
    EXPECT_EQ(first->LoadAsset("Prefabs/Box"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unloaded"));
}

// Records the frame on which a routine asks for an asset and the one on which it resumes. Both
// start at -1, so a routine that never ran fails the test's check, as -1 is not -1 + 1.
class BundleWaiter : public Behaviour {
public:
    std::shared_ptr<AssetBundle> bundle;
    std::shared_ptr<Asset> got;
    int frameAsked = -1;
    int frameGot = -1;

    // The name is taken by value so that it is stored with the coroutine; a reference to the
    // caller's temporary would dangle after the first suspension.
    Routine Load(std::string name) {
        frameAsked = Engine::Get().time().frameCount;
        auto request = bundle->LoadAssetAsync(name, typeid(TextAsset));
        co_await request;
        frameGot = Engine::Get().time().frameCount;
        got = request->asset();
    }
};

TEST_F(Bundles, AsynchronousLoadsCompleteOnALaterFrame) {
    auto b = AssetBundle::LoadFromMemory(PackFixture("shapes"), "shapes");
    ASSERT_NE(b, nullptr);
    auto r = b->LoadAssetAsync("Jsons/Level_1");
    // The bundle is already in memory, yet the request must not finish within the call: callers
    // may rely on a frame passing before the result is there.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->asset(), nullptr);
    t.Frame();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->asset(), b->LoadAsset("Jsons/Level_1"));

    auto* w = t->CreateObject("Waiter", nullptr, ObjectWake::Now)->AddComponent<BundleWaiter>();
    // Set before the routine starts, since Load uses the bundle before its first wait.
    w->bundle = b;
    w->StartRoutine(w->Load("Prefabs/Box"));
    t.Frames(2);
    ASSERT_NE(w->got, nullptr);
    // This path holds a template too, and an untyped load would return that one; the type passed
    // by Load selects the text.
    EXPECT_NE(std::dynamic_pointer_cast<TextAsset>(w->got), nullptr);
    EXPECT_EQ(w->frameGot, w->frameAsked + 1);

    // A path that is not there still completes, with a null asset, so a routine waiting on it is
    // not left hanging.
    auto missing = b->LoadAssetAsync("Nope", typeid(TextAsset));
    t.Frame();
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

// Runs the same steps with both unload modes. Objects count as the bundle's by the template they
// came from, not by their place in the scene: child goes although it sits under Holder, and Holder
// itself stays.
TEST_F(Bundles, UnloadingWithObjectsDestroysWhatItsTemplatesMade) {
    GameObject* holder = t->CreateObject("Holder", nullptr, ObjectWake::Now);
    for (const bool withObjects : {false, true}) {
        SCOPED_TRACE(withObjects);
        auto b = AssetBundle::LoadFromMemory(PackFixture("shapes"), "shapes");
        ASSERT_NE(b, nullptr);
        auto tmpl = b->LoadAsset<Template>("Prefabs/Box");
        // A Ref turns false once its object is destroyed, so it can be tested after the frame
        // where a plain pointer would dangle.
        Ref<GameObject> top = Instantiate(tmpl);
        Ref<GameObject> child = Instantiate(tmpl, holder->transform());
        Ref<GameObject> lid = top->transform()->Find("Lid")->gameObject();
        b->Unload(withObjects);
        EXPECT_TRUE(top);  // destroyed at the end of the frame, as every object
        t.Frame();
        EXPECT_EQ(static_cast<bool>(top), !withObjects);
        EXPECT_EQ(static_cast<bool>(child), !withObjects);
        EXPECT_EQ(static_cast<bool>(lid), !withObjects);
        EXPECT_NE(GameObject::Find("Holder"), nullptr);
        // The template outlives its bundle where it is held; what it makes now
        // belongs to nobody's bundle.
        Ref<GameObject> late = Instantiate(tmpl);
        AssetBundle::UnloadAll(true);
        t.Frame();
        EXPECT_TRUE(late);
        // After the first round top and child are still alive and must go, or they would carry
        // over into the second. After the second only late is left, hence the checks. Lid needs no
        // call, being part of top.
        if (top) Destroy(top.Get());
        if (late) Destroy(late.Get());
        if (child) Destroy(child.Get());
        t.Frame();
    }
}

TEST_F(Bundles, ScenesLoadInTheBackgroundWhileTheBundleIsLoaded) {
    LogCapture log;
    EXPECT_EQ(t->scenes().LoadSceneAsync("Shapes"), nullptr);  // not known before
    // Cleared so that the count at the end covers only what follows: one error, from the load
    // tried after the bundle is unloaded.
    log.Clear();

    auto b = AssetBundle::LoadFromMemory(PackFixture("shapes"), "shapes");
    ASSERT_NE(b, nullptr);
    auto op = t->scenes().LoadSceneAsync("Shapes");
    ASSERT_NE(op, nullptr);
    // Set before any frame runs, so the scene cannot go live early. The load then waits at 0.9
    // with none of its objects findable until activation is allowed.
    op->allowSceneActivation = false;
    t.Frames(2);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("Square"), nullptr);
    op->allowSceneActivation = true;
    t.Frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(t->scenes().GetActiveScene().name, "Shapes");
    EXPECT_NE(GameObject::Find("Square"), nullptr);
    EXPECT_NE(GameObject::Find("Circle"), nullptr);

    // Unloading the bundle keeps the scene's objects (the scene is in place)
    // but the scene can no longer be loaded.
    b->Unload(false);
    t.Frame();
    EXPECT_NE(GameObject::Find("Square"), nullptr);
    EXPECT_EQ(t->scenes().LoadSceneAsync("Shapes"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(Bundles, FetchedByFileUrl) {
    const fs::path dir = test::MakeTempDir("dinomath-bundles");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // a request reads it.
    std::ofstream(dir / "shapes.bundle", std::ios::binary) << PackFixture("shapes");
    std::ofstream(dir / "broken.bundle", std::ios::binary) << "not a zip";

    auto run = [&](const std::string& file) {
        auto r = WebRequest::Get("file://" + (dir / file).string());
        // Requests advance as frames run. The limit of 100 turns one that never finishes into a
        // failed check instead of an endless loop.
        for (int i = 0; i < 100 && !r->isDone(); ++i) t.Frame();
        EXPECT_TRUE(r->isDone());
        return r;
    };
    auto ok = run("shapes.bundle");
    auto b = AssetBundle::FromRequest(ok);
    ASSERT_NE(b, nullptr);
    // No name is passed to FromRequest; it comes from the URL's file name without the extension.
    EXPECT_EQ(b->name(), "shapes");
    EXPECT_NE(b->LoadAsset<Template>("Prefabs/Box"), nullptr);

    LogCapture log;
    auto missing = run("absent.bundle");
    EXPECT_FALSE(missing->error().empty());
    EXPECT_EQ(AssetBundle::FromRequest(missing), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);  // the request's error is its caller's to report
    // Here the fetch itself succeeds and the contents are refused, so the error is the bundle's to
    // log and the count goes from 0 to 1.
    EXPECT_EQ(AssetBundle::FromRequest(run("broken.bundle")), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(AssetBundle::FromRequest(WebRequest::Get("file://" + (dir / "shapes.bundle").string())), nullptr)
        << "a request still running yields nothing";
    fs::remove_all(dir);
}

TEST_F(Bundles, TheBuildPacksTheSampleBundle) {
    const std::string file = Application::streamingAssetsPath() + "/sample.bundle";
    // The file is a product of the build, so its absence skips the test instead of failing it.
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not built (the bundle rule of tools/ packs it)";
    auto r = WebRequest::Get("file://" + file);
    for (int i = 0; i < 100 && !r->isDone(); ++i) t.Frame();
    auto b = AssetBundle::FromRequest(r);
    ASSERT_NE(b, nullptr) << r->error();
    auto text = b->LoadAsset<TextAsset>("Texts/Greeting");
    ASSERT_NE(text, nullptr);
    // The comparison includes the final newline, so the text must arrive untrimmed.
    EXPECT_EQ(text->text(), "Hello from the sample bundle.\n");
    auto tmpl = b->LoadAsset<Template>("Prefabs/Marker");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->root()["name"], "Marker");
}

}  // namespace
}  // namespace dm
