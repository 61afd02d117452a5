// The scene after a box level: the delivered shapes drop onto the board as
// counted box groups, stars pop over them, and the "next" button (there from
// the start) or six seconds go on to the level selection, once.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/MachineAssembleScene.h"
#include "game/boxlevel/Skateboard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"
#include "tests/support/Hands.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

using Cells = std::vector<glm::vec2>;

// A shape of `cols` x `rows` cells, its pivot on the second row.
Cells Block(int cols, int rows) {
    Cells out;
    for (int r = -1; r < rows - 1; ++r)
        for (int c = 0; c < cols; ++c) out.push_back({1.5f * static_cast<float>(c), 1.5f * static_cast<float>(r)});
    return out;
}

struct ClearShapes {
    ~ClearShapes() { SaveData::questionShapes.clear(); }
};

// The screen rectangle (pixels from the bottom-left) that a sprite is drawn in.
struct Rect {
    glm::vec2 lo, hi;
    bool Overlaps(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};
Rect DrawnRect(const SpriteRenderer* r) {
    const glm::vec3 scale = r->transform()->lossyScale();
    const glm::vec2 size = (r->size().x > 0.0f ? r->size() : r->sprite()->size()) * glm::vec2(std::abs(scale.x), std::abs(scale.y));
    const glm::vec3 at = r->transform()->position();
    const glm::vec2 a = test::ScreenOf(at - glm::vec3(0.5f * size, 0.0f));
    const glm::vec2 b = test::ScreenOf(at + glm::vec3(0.5f * size, 0.0f));
    return {glm::min(a, b), glm::max(a, b)};
}
// Every drawn sprite of `root` and its children, as one rectangle.
Rect DrawnRectOf(const GameObject* root) {
    Rect all{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite() || !r->gameObject()->activeInHierarchy()) continue;
        const Rect one = DrawnRect(r);
        all.lo = glm::min(all.lo, one.lo);
        all.hi = glm::max(all.hi, one.hi);
    }
    return all;
}

// Counts the loads the level selection is asked for and the times it comes in.
struct MapWatch {
    test::TestEngine& t;
    int requests = 0;
    int arrivals = 0;
    int requestId = 0;
    int arrivalId = 0;
    explicit MapWatch(test::TestEngine& engine) : t(engine) {
        requestId = App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) {
            requests += name == "selectlevel";
        });
        arrivalId = t->scenes().sceneLoaded.Add([this](const Scene& s) { arrivals += s.name == "selectlevel"; });
    }
    ~MapWatch() {
        if (MgrLevel* level = App::GetMgrLevel()) level->LoadRequested.Remove(requestId);
        t->scenes().sceneLoaded.Remove(arrivalId);
    }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
};

MachineAssembleScene* OpenAssembly(test::TestEngine& t, std::vector<Cells> shapes, const char* scene = "machineassemble_2") {
    RenderSystem::Ensure();
    SaveData::questionShapes = std::move(shapes);
    if (!t->scenes().LoadScene(scene)) return nullptr;
    t.Frame();
    return FindObjectOfType<MachineAssembleScene>();
}

// The button is there, big and whole, from the first frame on every shape a
// child holds; a double tap where it is drawn asks for the map once, and the
// map comes in once.
TEST(MachineAssembleScene, TheNextButtonIsThereFromTheStartAndADoubleTapGoesOnToTheMapOnce) {
    ClearShapes clear;
    for (const test::ScreenSize& screen : test::ChildScreens()) {
        SCOPED_TRACE(screen.name());
        test::TestEngineOptions options;
        options.width = screen.width;
        options.height = screen.height;
        test::TestEngine t(options);
        LogCapture log;
        MachineAssembleScene* scene = OpenAssembly(t, {Block(2, 2), {}, Block(1, 3), Block(3, 1), Block(1, 1)});
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->nextButton && scene->nextButton->activeInHierarchy());
        const Rect button = DrawnRect(scene->nextButton->GetComponent<SpriteRenderer>());
        // At least 64 pixels across at 1280x720 (more on the taller screens),
        // and whole inside the screen with a margin.
        EXPECT_GE(button.hi.x - button.lo.x, 64.0f * static_cast<float>(screen.height) / 720.0f);
        EXPECT_GE(button.hi.y - button.lo.y, 64.0f * static_cast<float>(screen.height) / 720.0f);
        const float margin = 0.02f * static_cast<float>(screen.height);
        EXPECT_GE(button.lo.x, margin);
        EXPECT_GE(button.lo.y, margin);
        EXPECT_LE(button.hi.x, static_cast<float>(screen.width) - margin);

        MapWatch map(t);
        t.Seconds(0.5);  // the board still rides in
        test::Hands hands(t);
        hands.DoubleTap(test::ScreenOf(scene->nextButton->transform()));
        t.Frame();
        EXPECT_EQ(map.requests, 1);
        EXPECT_EQ(App::GetMgrLevel()->targetMode(), LoadMode::LoadingCacheStreamFadeAsync);
        hands.Tap({0.5f * static_cast<float>(screen.width), 0.5f * static_cast<float>(screen.height)});
        ASSERT_TRUE(test::RunUntil(t, [&] { return t->scenes().GetActiveScene().name == "selectlevel"; }, 5.0));
        t.Seconds(1.0);
        EXPECT_EQ(map.requests, 1);
        EXPECT_EQ(map.arrivals, 1);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

// Without a tap the scene goes on by itself after six seconds of game time,
// not before, and only once.
TEST(MachineAssembleScene, WithoutATapItGoesOnToTheMapAfterSixSeconds) {
    ClearShapes clear;
    test::TestEngine t;
    MachineAssembleScene* scene = OpenAssembly(t, {Block(1, 1), Block(2, 1), Block(1, 2), Block(2, 2), Block(3, 1)});
    ASSERT_NE(scene, nullptr);
    MapWatch map(t);
    t.Seconds(5.9);
    EXPECT_EQ(map.requests, 0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "machineassemble_2");
    t.Seconds(0.2);
    EXPECT_EQ(map.requests, 1);
    ASSERT_TRUE(test::RunUntil(t, [&] { return t->scenes().GetActiveScene().name == "selectlevel"; }, 5.0));
    EXPECT_EQ(map.arrivals, 1);
}

// Brought in by the loader, the scene keeps it busy for a moment; a child
// who taps "next" at once (the button is there from the first frame) still
// goes on to the map, not left with a button that does nothing, and only once.
TEST(MachineAssembleScene, ATapWhileTheLoaderIsStillBusyStillGoesOnToTheMap) {
    ClearShapes clear;
    test::TestEngine t;
    RenderSystem::Ensure();
    SaveData::questionShapes = {Block(1, 1), Block(1, 1), Block(1, 1), Block(1, 1), Block(1, 1)};
    MgrLevel* level = App::GetMgrLevel();
    ASSERT_TRUE(level->LoadScene("machineassemble_1", 0.0f, LoadMode::Default));
    ASSERT_TRUE(test::RunUntil(t, [&] { return FindObjectOfType<MachineAssembleScene>() != nullptr; }, 2.0));
    t.Frame();
    ASSERT_TRUE(level->isLoading());
    MapWatch map(t);
    auto* scene = FindObjectOfType<MachineAssembleScene>();
    test::Tap(t, test::ScreenOf(scene->nextButton->transform()));
    ASSERT_TRUE(test::RunUntil(t, [&] { return map.requests > 0; }, 1.0));
    ASSERT_TRUE(test::RunUntil(t, [&] { return t->scenes().GetActiveScene().name == "selectlevel"; }, 5.0));
    EXPECT_EQ(map.requests, 1);
}

// The shapes stand on the board side by side, the tallest and widest a level
// delivers as well: every box, count and star whole on the screen, no shape
// on its neighbour or on the "next" button, and a star over each delivered
// shape once they are all in. The boxes are larger than the old hop's half
// size when the shapes allow it.
TEST(MachineAssembleScene, TheShapesStandSideBySideOnTheScreenWithAStarOverEach) {
    ClearShapes clear;
    const std::vector<std::vector<Cells>> rounds = {
        {Block(3, 5), Block(3, 5), Block(3, 5), Block(3, 5), Block(3, 5)},  // the largest a level delivers
        {Block(1, 1), Block(2, 1), {}, Block(2, 2), Block(1, 2)},
    };
    for (const test::ScreenSize& screen : test::ChildScreens()) {
        for (std::size_t round = 0; round < rounds.size(); ++round) {
            SCOPED_TRACE(screen.name() + " round " + std::to_string(round));
            test::TestEngineOptions options;
            options.width = screen.width;
            options.height = screen.height;
            test::TestEngine t(options);
            LogCapture log;
            MachineAssembleScene* scene = OpenAssembly(t, rounds[round], "machineassemble_3");
            ASSERT_NE(scene, nullptr);
            t.Seconds(4.5);
            const Rect button = DrawnRectOf(scene->nextButton.Get());
            std::vector<Rect> shapes;
            for (std::size_t i = 0; i < scene->holders.size(); ++i) {
                auto* group = scene->holders[i]->GetComponentInChildren<BoxGroup>();
                const bool delivered = !rounds[round][i].empty();
                ASSERT_EQ(group != nullptr, delivered) << i;
                ASSERT_TRUE(scene->stars[i]);
                EXPECT_EQ(scene->stars[i]->activeSelf(), delivered) << i;
                if (!delivered) continue;
                EXPECT_EQ(group->boxes.size(), rounds[round][i].size());
                EXPECT_TRUE(group->countRenderer->enabled());
                const Rect r = DrawnRectOf(group->gameObject());
                const Rect star = DrawnRectOf(scene->stars[i].Get());
                EXPECT_GE(r.lo.x, 0.0f);
                EXPECT_GE(r.lo.y, 0.0f);
                EXPECT_LE(r.hi.x, static_cast<float>(screen.width));
                EXPECT_LE(star.hi.y, static_cast<float>(screen.height));
                EXPECT_GE(star.lo.y, r.hi.y) << "the star stands on the count";
                EXPECT_FALSE(r.Overlaps(button)) << i;
                for (const Rect& other : shapes) EXPECT_FALSE(r.Overlaps(other)) << i;
                shapes.push_back(r);
            }
            if (round == 1) {
                const auto* box = scene->holders[0]->GetComponentInChildren<BoxGroup>();
                EXPECT_GT(box->transform()->lossyScale().x, 0.7f);
            }
            EXPECT_EQ(log.ErrorCount(), 0);
        }
    }
}

// Each box scene's controller is the scene's base: the one scene controller
// of its scene, the one the hub knows once the scene has woken.
TEST(MachineAssembleScene, TheBoxScenesControllersAreTheirScenesBase) {
    test::TestEngine t;
    for (int theme = 1; theme <= 6; ++theme) {
        const std::string number = std::to_string(theme);
        SaveData::BoxSceneTheme(theme);
        ASSERT_TRUE(t->scenes().LoadScene("boxlevel_" + number));
        t.Frame();
        auto* level = FindObjectOfType<BoxLevelController>();
        ASSERT_NE(level, nullptr) << theme;
        EXPECT_EQ(FindObjectsOfType<MgrScene>(true), std::vector<MgrScene*>{level}) << theme;
        EXPECT_EQ(App::GetMgrScene(), level) << theme;

        ASSERT_TRUE(t->scenes().LoadScene("machineassemble_" + number));
        t.Frame();
        auto* assembly = FindObjectOfType<MachineAssembleScene>();
        ASSERT_NE(assembly, nullptr) << theme;
        EXPECT_EQ(FindObjectsOfType<MgrScene>(true), std::vector<MgrScene*>{assembly}) << theme;
        EXPECT_EQ(App::GetMgrScene(), assembly) << theme;
    }
}

}  // namespace
}  // namespace dm
