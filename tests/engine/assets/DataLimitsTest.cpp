// Scene files and templates from outside: numbers far beyond what the game
// uses, integers that do not fit their field, and objects nested tens of
// thousands of levels deep are refused or bounded with a message naming the
// file, and whatever is left loads, runs and draws. The game's own scenes and
// templates pass the same reader without a single error.
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dm {
namespace {

namespace fs = std::filesystem;

// Builds and wakes the roots of a document the way a scene load does.
std::vector<GameObject*> BuildScene(const nlohmann::json& doc, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    std::string error;
    if (!SceneFile::CheckDocument(doc, file, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    auto roots = SceneFile::BuildRoots(doc, ctx);
    ctx.ResolveRefs();
    for (GameObject* go : roots) Engine::Get().WakeTree(go);
    return roots;
}

std::vector<GameObject*> BuildSceneFile(const std::string& path) {
    std::string error;
    auto doc = Json::ParseFile(path, error);
    if (!doc) {
        ADD_FAILURE() << error;
        return {};
    }
    return BuildScene(*doc, path);
}

TEST(AssetsDataLimits, HugeNumbersAreRefusedOrBoundedAndTheSceneStillRunsAndDraws) {
    test::TestEngine t{test::TestEngineOptions{.contentDir = test::FixturePath("content"), .width = 320, .height = 180}};
    std::string error;
    auto backend = SoftwareBackend::Create(320, 180, error);
    ASSERT_NE(backend, nullptr) << error;
    t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    LogCapture log;
    const std::string file = test::FixturePath("content/Scenes/HugeNumbers.scene.json");
    const auto roots = BuildSceneFile(file);
    ASSERT_EQ(roots.size(), 15u);
    t.Frames(5);
    t->time().timeScale = 0.0f;  // and frames of no game time, which rates and lengths divide
    t.Frames(2);

    // What cannot be held is refused with the file, the object and the field.
    const auto refused = [&](const std::string& object, const std::string& what) {
        for (const LogEntry& e : log.Entries())
            if (e.level == LogLevel::Error && e.message.find(file) != std::string::npos &&
                e.message.find("'" + object + "'") != std::string::npos && e.message.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(refused("Giant", "layer"));
    EXPECT_TRUE(refused("Out Of Range", "layer"));
    EXPECT_TRUE(refused("Out Of Range", "SpriteRenderer.size"));
    EXPECT_TRUE(refused("Out Of Range", "SpriteRenderer.sortingOrder"));
    EXPECT_TRUE(refused("Out Of Range", "SpriteRenderer.color"));
    EXPECT_TRUE(refused("Out Of Range", "Camera.fieldOfView"));
    EXPECT_TRUE(refused("Out Of Range", "Camera.cullingMask"));
    EXPECT_TRUE(refused("Plain UI Root", "UIRoot.camera"));
    // Files the scene names: a triangle index that would wrap round to a
    // vertex, an atlas scale beyond the float range.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrapped.mesh.json: triangles must be integers that name a vertex"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wild.atlas.json: \"pixelsPerUnit\" must be above 0"));
    for (const LogEntry& e : log.Entries())
        EXPECT_NE(e.level, LogLevel::Exception) << e.message;
    // Refused values keep their defaults; the rest of the object loads.
    GameObject* outOfRange = roots.back();
    EXPECT_EQ(outOfRange->layer(), 0);
    ASSERT_NE(outOfRange->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(outOfRange->GetComponent<SpriteRenderer>()->sortingOrder(), 0);
    // A shape too large to simulate is left out; the rest of the world runs.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Collider on 'Boulder'"));
    EXPECT_LT(GameObject::Find("Pebble")->transform()->position().y, -0.01f);  // falling
    // A count from data is held to what the engine can carry.
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_GT(sparks->particleCount(), 0);
    EXPECT_LE(sparks->particleCount(), ParticleSystem::kMaxParticles);
}

TEST(AssetsDataLimits, ObjectsNestedTooDeepAreLeftOutWithOneErrorNamingTheFile) {
    test::TestEngine t;
    // 50,000 levels: far beyond any scene, and beyond what recursion survives.
    constexpr int kLevels = 50000;
    std::string text = R"({"objects": [)";
    for (int i = 0; i < kLevels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < kLevels; ++i) text += "]}";
    text += "]}";
    const std::string file = (t.dataDir() / "Deep.scene.json").string();

    for (bool asTemplate : {false, true}) {
        SCOPED_TRACE(asTemplate ? "template" : "scene");
        // Parsed afresh each time: copying a document this deep would recurse.
        std::string error;
        auto doc = Json::Parse(text, file, error);
        ASSERT_TRUE(doc.has_value()) << error;
        LogCapture log;
        GameObject* root = nullptr;
        if (asTemplate) {
            auto tmpl = Template::FromJson(std::move(*doc), file);
            ASSERT_NE(tmpl, nullptr);
            root = Instantiate(tmpl);
        } else {
            const auto roots = BuildScene(*doc, file);
            ASSERT_EQ(roots.size(), 1u);
            root = roots[0];
        }
        ASSERT_NE(root, nullptr);
        int depth = 1;
        for (Transform* tr = root->transform(); tr->childCount() > 0; tr = tr->GetChild(0)) ++depth;
        EXPECT_EQ(depth, SceneFile::kMaxDepth);
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file)) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "L" + std::to_string(SceneFile::kMaxDepth - 1)))
            << log.Entries()[0].message;
        // The part that was built lives, copies and goes as usual.
        GameObject* copy = Instantiate(root);
        ASSERT_NE(copy, nullptr);
        Destroy(root);
        Destroy(copy);
        t.Frame();
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

TEST(AssetsDataLimits, EverySceneAndTemplateOfTheGameLoadsWithoutAnError) {
    test::TestEngine t;
    const fs::path content(DINOMATH_CONTENT_DIR);
    int files = 0;
    for (const auto& e : fs::directory_iterator(content / "Scenes")) {
        if (!e.path().string().ends_with(".scene.json")) continue;
        SCOPED_TRACE(e.path().string());
        LogCapture log;
        const auto roots = BuildSceneFile(e.path().string());
        EXPECT_FALSE(roots.empty());
        t.Frame();
        EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Entries().front().message : "");
        t->DestroySceneObjects();
        ++files;
    }
    for (const auto& e : fs::recursive_directory_iterator(content / "Resources")) {
        const std::string path = e.path().string();
        if (!path.ends_with(".template.json")) continue;
        SCOPED_TRACE(path);
        LogCapture log;
        const auto tmpl = Template::FromFile(path);
        ASSERT_NE(tmpl, nullptr);
        GameObject* made = Instantiate(tmpl);
        EXPECT_NE(made, nullptr);
        t.Frame();
        EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Entries().front().message : "");
        t->DestroySceneObjects();
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace dm
