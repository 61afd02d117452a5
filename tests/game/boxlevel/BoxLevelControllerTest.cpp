// BoxLevelController: the answers it gives the blocks and cells (skin tier,
// columns, nearest grid point, car tint, cells in play), and the flow of a
// level from its file: the question set-ups and their timing, the advances,
// and the assembly scene after question five, also when the file or some of
// its questions are bad.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "game/flow/MgrLevel.h"
#include "tests/game/app/AppTestContent.h"
#include "tests/game/support/BoxLevelFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace dm {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = 1.5 * kFrame;  // a wait ends on the first frame past it

struct RecordingClient : AnalyticsClient {
    explicit RecordingClient(std::vector<std::string>* s) : seen(s) {}
    void LogEvent(const std::string& name) override { seen->push_back(name); }
    std::vector<std::string>* seen;
};

std::string ReadFixture(const std::string& relative) {
    std::ifstream in(test::FixturePath(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The hub's test content (no sound clips, so every play of a sound leaves a
// "no this audio clip" warning that can be counted), the assembly scenes and
// the fixture level files: 2_7 is sound, 3_11 has four bad questions, and
// there is no file for any other level.
class BoxLevelContent : public test::AppTestContent {
public:
    BoxLevelContent() {
        Write("scenes.json",
              R"({"first": "start", "scenes": ["start", "machineassemble_2", "machineassemble_3", "machineassemble_4"]})");
        for (int theme = 2; theme <= 4; ++theme)
            Write("Scenes/machineassemble_" + std::to_string(theme) + ".scene.json", R"({"objects": []})");
        for (const char* file : {"BoxLevelJson_2_7", "BoxLevelJson_3_11"})
            Write(std::string("Resources/Jsons/") + file + ".json", ReadFixture(std::string("boxlevel/") + file + ".json"));
    }
};

class BoxLevelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<test::TestEngine>(content.options());
        AnalyticsClient::Install(std::make_unique<RecordingClient>(&events));
        (*t)->scenes().LoadScene("start");
        t->Frames(2);
        level = App::GetMgrLevel();
        ASSERT_NE(level, nullptr);
        level->LoadRequested.Add([this](const std::string& name) { requested.push_back(name); });
    }
    void TearDown() override {
        AnalyticsClient::Install(nullptr);
        BoxLevelController::instance = nullptr;
    }

    double Now() { return (*t)->time().time; }

    // A main camera whose view ends `halfWidth` world units right of x = 0.
    void MakeCamera(float halfWidth) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        Camera* camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(halfWidth * static_cast<float>(Input::screenHeight()) /
                                    static_cast<float>(Input::screenWidth()));
    }

    // A controller for the stored theme and level; it wakes when `wake`, else
    // its object stays inactive (nothing of the level runs).
    BoxLevelController* MakeController(int theme, int lvl, bool wake) {
        SaveData::BoxSceneTheme(theme);
        SaveData::BoxThemeLevel(lvl);
        GameObject* go = GameObject::Create("BoxLevel");
        go->SetActive(false);
        auto* c = go->AddComponent<BoxLevelController>();
        c->blockTemplate = Template::FromJson(test::BoxLevelFixture::BlockJson(), "TestBlock.template.json");
        c->cellTemplate = Template::FromJson(test::BoxLevelFixture::CellJson(), "TestCell.template.json");
        if (wake) go->SetActive(true);
        return c;
    }

    // A bare board that can build car boxes; its routines do nothing else
    // that the level waits for.
    NumberBoard* MakeBoard(BoxLevelController* c) {
        GameObject* go = GameObject::Create("NumberBoard");
        board = go->AddComponent<NumberBoard>();
        GameObject* container = GameObject::Create("BoxContainer");
        container->transform()->SetParent(go->transform(), false);
        board->_boxContainer = container->transform();
        board->_carBoxGroupTemplate = Template::FromJson(
            nlohmann::json::parse(R"({"objects": [{"name": "CarBoxes", "components": [{"type": "BoxGroup"}]}]})"),
            "TestCarGroup.template.json");
        board->_carBoxTemplate = Template::FromJson(
            nlohmann::json::parse(R"({"objects": [{"name": "CarBox", "components": [{"type": "LinkedBlock"}]}]})"),
            "TestCarBox.template.json");
        c->numberBoard = board;
        return board;
    }

    // Steps single frames until `done` holds; the time of the frame in which
    // it first held, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit = 6.0) {
        const int frames = static_cast<int>(limit / kFrame);
        for (int i = 0; i < frames; ++i) {
            t->Frame();
            if (done()) return Now();
        }
        return -1.0;
    }

    // What the board does at the end of its ride-out.
    double Advance(BoxLevelController* c) {
        c->inputReady = false;  // the block that reached the car closed it
        board->StartRoutine(c->AdvanceQuestion());
        return Now();
    }

    static glm::vec2 FirstCellAt(NumberBlock* block) {
        const glm::vec3 p = block->_cells.at(0)->transform()->position();
        return {p.x, p.y};
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    BoxLevelContent content;
    std::unique_ptr<test::TestEngine> t;
    MgrLevel* level = nullptr;
    NumberBoard* board = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> requested;
};

TEST_F(BoxLevelControllerTest, SkinTierGoesByLevel) {
    const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 2}, {10, 2}, {11, 3}, {15, 3}};
    for (auto [lvl, tier] : cases) EXPECT_EQ(BoxLevelController::SkinTierFor(lvl), tier) << "level " << lvl;
}

TEST_F(BoxLevelControllerTest, ColumnsComeFromTheScreensRightEdge) {
    BoxLevelController* c = MakeController(1, 1, false);
    struct Case {
        float rightEdge;
        std::size_t count;
        float first;
    };
    for (const Case& k : {Case{9.6f, 12, -8.25f}, Case{9.0f, 12, -8.25f}, Case{8.9f, 10, -6.75f}, Case{1.5f, 2, -0.75f}}) {
        c->BuildColumns(k.rightEdge);
        ASSERT_EQ(c->columnXs.size(), k.count) << "edge " << k.rightEdge;
        for (std::size_t i = 0; i < k.count; ++i)
            EXPECT_FLOAT_EQ(c->columnXs[i], k.first + 1.5f * static_cast<float>(i)) << "edge " << k.rightEdge;
    }
    // An edge short of one column would leave no column at all: the table is kept.
    LogCapture log;
    c->BuildColumns(1.4f);
    EXPECT_EQ(c->columnXs.size(), 2u);
    EXPECT_EQ(log.ErrorCount(), 1);
}

// A damaged scene whose camera stands far off (x 4e9, 1e30) once made the
// column count overflow an int; the level now keeps its preset table and
// says why, and a far edge given outright does the same.
TEST_F(BoxLevelControllerTest, ACameraFarOffKeepsThePresetColumnsWithAnError) {
    MakeCamera(9.6f);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const float x : {4e9f, 1e30f}) {
        camera->transform()->SetPosition({x, 0.0f, -10.0f});
        LogCapture log;
        BoxLevelController* c = MakeController(1, 1, true);
        ASSERT_EQ(c->columnXs.size(), 12u) << "camera x " << x;
        EXPECT_FLOAT_EQ(c->columnXs.front(), -8.25f) << "camera x " << x;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the placement columns stay as they are")) << "camera x " << x;
        c->BuildColumns(-x);  // far off to the left: no column right of 0
        c->BuildColumns(200.5f);
        EXPECT_EQ(c->columnXs.size(), 12u) << "camera x " << x;
        Destroy(c->gameObject());
        t->Frame();
    }
}

TEST_F(BoxLevelControllerTest, WakingReadsTheStoreBuildsColumnsAndLogsTheEntry) {
    MakeCamera(9.6f);
    BoxLevelController* c = MakeController(2, 7, true);
    EXPECT_EQ(BoxLevelController::instance, c);
    EXPECT_EQ(c->boxTheme, 2);
    EXPECT_EQ(c->boxLevel, 7);
    EXPECT_EQ(c->boxSkinTier, 2);
    ASSERT_EQ(c->columnXs.size(), 12u);
    EXPECT_FLOAT_EQ(c->columnXs.front(), -8.25f);
    EXPECT_FLOAT_EQ(c->columnXs.back(), 8.25f);
    EXPECT_EQ(Count("进入岛屿_2_箱子关卡_7"), 1);
    EXPECT_EQ(c->questionIndex, 0);
    EXPECT_FALSE(c->inputReady);

    // The next box level takes over; a destroyed one is never handed out.
    BoxLevelController* next = MakeController(2, 8, true);
    EXPECT_EQ(BoxLevelController::instance, next);
    Destroy(next->gameObject());
    t->Frame();
    EXPECT_EQ(BoxLevelController::instance, nullptr);
}

TEST_F(BoxLevelControllerTest, NearestGridPointTiesGoToTheLaterEntry) {
    BoxLevelController* c = MakeController(1, 1, false);
    struct Case {
        glm::vec2 point;
        bool fullHeight;
        glm::vec2 nearest;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, false, {0.75f, -0.5f}},      // between -0.75 and 0.75
        {{-20.0f, 20.0f}, true, {-8.25f, 8.5f}},
        {{-20.0f, 20.0f}, false, {-8.25f, 1.0f}},    // the ground rows end at 1.0
        {{20.0f, -20.0f}, true, {8.25f, -6.5f}},
        {{-3.0f, -5.75f}, false, {-2.25f, -5.0f}},  // ties on both axes
        {{2.9f, 3.0f}, true, {2.25f, 2.5f}},
        {{3.1f, 3.3f}, true, {3.75f, 4.0f}},
    };
    for (const Case& k : cases) {
        const glm::vec2 got = c->NearestGridPoint(k.point, k.fullHeight);
        EXPECT_FLOAT_EQ(got.x, k.nearest.x) << k.point.x << ", " << k.point.y;
        EXPECT_FLOAT_EQ(got.y, k.nearest.y) << k.point.x << ", " << k.point.y;
    }
}

TEST_F(BoxLevelControllerTest, TurningToTheErrorTintSoundsOnce) {
    BoxLevelController* c = MakeController(1, 1, false);
    auto* tint = GameObject::Create("CarTint")->AddComponent<SpriteRenderer>();
    c->carTintRenderer = tint;
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    LogCapture log;
    auto plays = [&] {
        int n = 0;
        for (const LogEntry& e : log.Entries()) n += e.message.find("put_car_error") != std::string::npos;
        return n;
    };
    c->SetCarTint(c->errorTint);
    c->SetCarTint(c->errorTint);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(tint->color(), c->errorTint);
    c->SetCarTint(c->rightTint);
    c->SetCarTint(clear);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(tint->color(), clear);
    c->SetCarTint(c->errorTint);  // each turn to the error tint sounds again
    EXPECT_EQ(plays(), 2);

    c->carTintRenderer = Ref<SpriteRenderer>();  // no overlay: nothing to tint, no sound
    c->SetCarTint(c->rightTint);
    c->SetCarTint(c->errorTint);
    EXPECT_EQ(plays(), 2);
}

// Right and wrong read at a glance over a car of any colour: a shape (a tick
// or a cross) beside the tint, which follows it and goes with it.
TEST_F(BoxLevelControllerTest, TheCarShowsARightOrWrongMarkWithItsTint) {
    BoxLevelController* c = MakeController(1, 1, false);
    c->carTintRenderer = GameObject::Create("CarTint")->AddComponent<SpriteRenderer>();
    auto* mark = GameObject::Create("CarMark")->AddComponent<SpriteRenderer>();
    c->carMarkRenderer = mark;
    c->rightMark = Sprite::Placeholder("tick");
    c->errorMark = Sprite::Placeholder("cross");
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    const struct {
        Color tint;
        std::shared_ptr<Sprite> shows;
    } steps[] = {{c->errorTint, c->errorMark}, {c->rightTint, c->rightMark}, {clear, nullptr},
                 {c->rightTint, c->rightMark}, {c->errorTint, c->errorMark}, {clear, nullptr}};
    for (const auto& step : steps) {
        c->SetCarTint(step.tint);
        EXPECT_EQ(mark->sprite(), step.shows);
        EXPECT_EQ(mark->enabled(), step.shows != nullptr);
    }
}

// The box levels' own car: its rim, in the tint's colour, lies around the
// car's body on the sky rather than over its red; the tints are opaque and
// the marks are two pictures of their own.
TEST(BoxLevelCarTint, TheScenesTintShowsAroundTheCarWithTwoMarks) {
    test::TestEngine t;
    SaveData::BoxSceneTheme(1);
    SaveData::BoxThemeLevel(1);
    ASSERT_TRUE(t->scenes().LoadScene("boxlevel_1"));
    t.Frame();
    BoxLevelController* c = BoxLevelController::instance;
    ASSERT_NE(c, nullptr);
    SpriteRenderer* rim = c->carTintRenderer.Get();
    GameObject* body = GameObject::Find("NumberBoard/CarBody");
    ASSERT_NE(rim, nullptr);
    ASSERT_NE(body, nullptr);
    const glm::vec2 bodySize = body->GetComponent<SpriteRenderer>()->size();
    EXPECT_GE(rim->size().x, bodySize.x + 0.5f);
    EXPECT_GE(rim->size().y, bodySize.y + 0.5f);
    EXPECT_LT(rim->sortingOrder(), body->GetComponent<SpriteRenderer>()->sortingOrder());
    EXPECT_FLOAT_EQ(c->rightTint.a, 1.0f);
    EXPECT_FLOAT_EQ(c->errorTint.a, 1.0f);
    ASSERT_TRUE(c->carMarkRenderer);
    ASSERT_TRUE(c->rightMark && c->errorMark);
    EXPECT_FALSE(c->rightMark->isPlaceholder());
    EXPECT_FALSE(c->errorMark->isPlaceholder());
    EXPECT_NE(c->rightMark->texture(), c->errorMark->texture());
}

TEST_F(BoxLevelControllerTest, CellsExceptKeepListOrder) {
    BoxLevelController* c = MakeController(1, 1, false);
    std::vector<BoxCell*> made;
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // they are put in the list by hand
        made.push_back(go->AddComponent<BoxCell>());
    }
    BoxCell *a = made[0], *b = made[1], *cc = made[2], *d = made[3];
    c->cells = {a, b, cc};
    using List = std::vector<BoxCell*>;
    EXPECT_EQ(c->GetCellsExcept({}), (List{a, b, cc}));
    EXPECT_EQ(c->GetCellsExcept({cc, a}), (List{b}));
    EXPECT_EQ(c->GetCellsExcept({b, d, b}), (List{a, cc}));  // one not in the list is ignored
    EXPECT_EQ(c->cells.size(), 3u);                          // the list itself is untouched

    Destroy(b->gameObject());
    t->Frame();
    EXPECT_EQ(c->GetCellsExcept({}), (List{a, cc}));  // a cell that is gone is not handed out
}

TEST_F(BoxLevelControllerTest, EachLevelShowsOnlyItsOwnExtra) {
    struct Case {
        int level;
        int shown;  // index in levelExtras, or -1
    };
    // A battle's level (5, 10, 15) has no box level file: it plays the box
    // level before it, with that level's extra.
    const Case cases[] = {{1, -1}, {2, 0}, {5, 2}, {6, -1}, {7, 3}, {10, 5}, {11, -1}, {14, 8}, {15, 8}};
    for (const Case& k : cases) {
        BoxLevelController* c = MakeController(5, k.level, false);
        std::vector<GameObject*> extras;
        for (int i = 0; i < 9; ++i) {
            GameObject* extra = GameObject::Create("Extra" + std::to_string(i));
            extra->SetActive(false);
            extras.push_back(extra);
            c->levelExtras.emplace_back(extra);
        }
        c->gameObject()->SetActive(true);
        t->Frame();  // the level start runs (no file: its questions are skipped)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(extras[static_cast<std::size_t>(i)]->activeSelf(), i == k.shown) << "level " << k.level << " extra " << i;
        Destroy(c->gameObject());
        t->Frame();
    }
}

TEST_F(BoxLevelControllerTest, PlaysFiveQuestionsInTimeAndThenLoadsTheAssemblyScene) {
    MakeCamera(9.6f);
    BoxLevelController* c = MakeController(2, 7, false);
    MakeBoard(c);
    LogCapture log;
    c->gameObject()->SetActive(true);
    const double created = Now();

    // Question 1: seven in all, three already on the car, three piles.
    const double start = RunUntil([&] { return c->questionIndex == 1; });
    ASSERT_GT(start, 0.0);
    EXPECT_NEAR(start - created, 1.0, kSlack);
    EXPECT_EQ(c->rightNumber, 7);
    EXPECT_EQ(c->neededNumber, 4);
    EXPECT_TRUE(c->IsRightNumber(4));
    EXPECT_FALSE(c->IsRightNumber(7));
    ASSERT_EQ(c->carBoxes.carBoxesPosition.size(), 3u);
    EXPECT_FLOAT_EQ(c->carBoxes.carBoxesPilePosition.x, -2.25f);

    const double rideIn = RunUntil([&] { return board->transform()->position().x < -20.0f; });
    ASSERT_GT(rideIn, 0.0);
    EXPECT_LE(rideIn - start, kFrame + 1e-6);  // the frame after the car was loaded
    t->Frame();
    EXPECT_TRUE(board->hasCarBoxes());
    EXPECT_EQ(board->_carBoxes.size(), 3u);

    const glm::vec2 piles[] = {{-6.75f, -6.5f}, {3.75f, -6.5f}, {0.75f, -6.5f}};
    const int numbers[] = {4, 1, 2};
    double last = rideIn;
    for (std::size_t i = 0; i < 3; ++i) {
        const double at = RunUntil([&] { return c->blocks.size() == i + 1; });
        ASSERT_GT(at, 0.0) << "pile " << i;
        EXPECT_NEAR(at - last, i == 0 ? 1.2 : 0.2, kSlack) << "pile " << i;
        EXPECT_FALSE(c->inputReady) << "pile " << i;
        NumberBlock* block = c->blocks[i].Get();
        ASSERT_NE(block, nullptr);
        EXPECT_FLOAT_EQ(FirstCellAt(block).x, piles[i].x) << "pile " << i;  // file order
        EXPECT_FLOAT_EQ(FirstCellAt(block).y, piles[i].y) << "pile " << i;
        EXPECT_EQ(block->_number, numbers[i]);
        EXPECT_EQ(block->transform()->parent(), nullptr);  // at the root of the scene
        last = at;
    }
    const double open = RunUntil([&] { return c->inputReady; });
    EXPECT_NEAR(open - last, 0.2, kSlack);
    EXPECT_EQ(c->cells.size(), 7u);  // every cell joined the level
    EXPECT_TRUE(c->IsRightNumber(c->blocks[0]->_number));
    EXPECT_FALSE(c->IsRightNumber(c->blocks[2]->_number));

    // The advance shrinks the three blocks 0.2 s apart, then waits 0.5 s.
    std::vector<Ref<NumberBlock>> old = c->blocks;
    double advanced = Advance(c);
    double next = RunUntil([&] { return c->questionIndex == 2; });
    EXPECT_NEAR(next - advanced, 0.6 + 0.5, kSlack);
    EXPECT_TRUE(c->blocks.empty());
    EXPECT_TRUE(c->cells.empty());
    for (const Ref<NumberBlock>& b : old) EXPECT_FALSE(b);  // shrunk and gone

    // Question 2: "4" as text, an empty car, one pile: input opens 1.2 + 0.2 s after the ride-in.
    EXPECT_EQ(c->rightNumber, 4);
    EXPECT_EQ(c->neededNumber, 4);
    const double rideIn2 = RunUntil([&] { return board->transform()->position().x < -20.0f; });
    EXPECT_FALSE(board->hasCarBoxes());
    const double open2 = RunUntil([&] { return c->inputReady; });
    EXPECT_NEAR(open2 - rideIn2, 1.2 + 0.2, kSlack);
    ASSERT_EQ(c->blocks.size(), 1u);

    // The only block leaves the lists as a delivered one does; an advance
    // with no block left waits 0.5 s.
    NumberBlock* only = c->blocks[0].Get();
    only->Unregister();
    Destroy(only->gameObject());
    EXPECT_TRUE(c->blocks.empty());
    advanced = Advance(c);
    next = RunUntil([&] { return c->questionIndex == 3; });
    EXPECT_NEAR(next - advanced, 0.5, kSlack);

    // Questions 3 to 5 run alike; nothing is asked for before the last ends.
    for (int q = 3; q <= 5; ++q) {
        ASSERT_GT(RunUntil([&] { return c->inputReady; }), 0.0) << "question " << q;
        EXPECT_EQ(c->blocks.size(), 1u);
        EXPECT_TRUE(requested.empty());
        advanced = Advance(c);
        if (q < 5) {
            ASSERT_GT(RunUntil([&] { return c->questionIndex == q + 1; }), 0.0);
        }
    }
    const double left = RunUntil([&] { return !requested.empty(); });
    EXPECT_NEAR(left - advanced, 0.2 + 0.5, kSlack);
    EXPECT_EQ(requested, std::vector<std::string>{"machineassemble_2"});
    EXPECT_EQ(level->targetScene(), "machineassemble_2");
    EXPECT_EQ(Count("退出岛屿_2_箱子关卡_7"), 1);
    EXPECT_EQ(c->questionIndex, 6);
    EXPECT_EQ(c->rightNumber, 3);  // no sixth question is read
    EXPECT_FALSE(c->inputReady);
    for (const LogEntry& e : log.Entries())
        EXPECT_FALSE(e.level >= LogLevel::Error) << e.message;

    // The assembly scene comes in; the level's controller is gone with its scene.
    ASSERT_GT(RunUntil([&] { return (*t)->scenes().GetActiveScene().name == "machineassemble_2"; }), 0.0);
    EXPECT_EQ(BoxLevelController::instance, nullptr);
}

TEST_F(BoxLevelControllerTest, AMissingLevelFileSkipsEveryQuestionAndStillLeaves) {
    BoxLevelController* c = MakeController(4, 2, false);
    MakeBoard(c);
    LogCapture log;
    c->gameObject()->SetActive(true);
    const double created = Now();
    const double left = RunUntil([&] { return !requested.empty(); });
    ASSERT_GT(left, 0.0);
    EXPECT_NEAR(left - created, 1.0 + 5 * 0.5, 3 * kSlack);
    EXPECT_EQ(requested, std::vector<std::string>{"machineassemble_4"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Jsons/BoxLevelJson_4_2"));
    EXPECT_FALSE(c->inputReady);
    EXPECT_EQ(Count("退出岛屿_4_箱子关卡_2"), 1);
}

TEST_F(BoxLevelControllerTest, BadQuestionsAreReportedAndSkippedAndTheLevelStillEnds) {
    BoxLevelController* c = MakeController(3, 11, false);
    MakeBoard(c);
    LogCapture log;
    c->gameObject()->SetActive(true);
    const double created = Now();

    // Questions 1 to 4 are bad (missing key, wrong type, 21, no cells); 5 is played.
    const double open = RunUntil([&] { return c->inputReady; });
    ASSERT_GT(open, 0.0);
    EXPECT_EQ(c->questionIndex, 5);
    EXPECT_EQ(c->rightNumber, 5);
    EXPECT_EQ(c->neededNumber, 4);
    EXPECT_EQ(c->blocks.size(), 1u);
    // 1 s, four skips of 0.5 s, then the set-up: 1.2 s and one pile.
    EXPECT_NEAR(open - created, 1.0 + 4 * 0.5 + 1.2 + 0.2, 4 * kSlack);
    for (const char* what : {"Question_1: missing key \"RightNumber\"", "Question_2: \"BoxesDatas\" is not an array",
                             "Question_3: \"RightNumber\" 21", "Question_4: \"BoxesDatas\" entry 0 has an empty"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("BoxLevelJson_3_11: ") + what)) << what;
    EXPECT_TRUE(requested.empty());

    Advance(c);
    ASSERT_GT(RunUntil([&] { return !requested.empty(); }), 0.0);
    EXPECT_EQ(requested, std::vector<std::string>{"machineassemble_3"});
}

// A question whose boxes the player cannot reach, or that could never be
// finished, is reported and skipped: the level goes on to the next question
// instead of waiting for ever.
TEST_F(BoxLevelControllerTest, UnreachableOrUnsolvableQuestionsAreReportedAndSkipped) {
    MakeCamera(9.6f);  // 12 columns, -8.25 to 8.25
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;  // empty: the question is played
    };
    const Case cases[] = {
        {"no pile", [](nlohmann::json& q) { q["BoxesDatas"] = nlohmann::json::array(); }, "\"BoxesDatas\" has no pile"},
        {"too few boxes", [](nlohmann::json& q) { q["BoxesDatas"].erase(1); }, "the piles hold 2 boxes, fewer than the 4"},
        {"a pile far right of the columns", [](nlohmann::json& q) { q["BoxesDatas"][0]["BoxesPilePosition"] = "(30, -6.5)"; },
         "pile 0 has a box at (30, -6.5), off the ground of columns -8.25 to 8.25 and rows -6.5 to 1"},
        {"a cell under the ground",
         [](nlohmann::json& q) { q["BoxesDatas"][1]["BoxesPosition"][2] = "(0, -15)"; },
         "pile 1 has a box at (2.25, -21.5), off the ground"},
        {"a pile above the ground rows", [](nlohmann::json& q) { q["BoxesDatas"][1]["BoxesPilePosition"] = "(2.25, 7)"; },
         "pile 1 has a box at (2.25, 7), off the ground"},
        {"just past half a cell beyond the last column",
         [](nlohmann::json& q) { q["BoxesDatas"][1]["BoxesPilePosition"] = "(9.1, -6.5)"; }, "pile 1 has a box at (9.1, -6.5)"},
        {"half a cell beyond the outer column and row still shows half a box",
         [](nlohmann::json& q) {
             q["BoxesDatas"][0]["BoxesPilePosition"] = "(-9, -7.25)";
             q["BoxesDatas"][1]["BoxesPilePosition"] = "(9, -1.25)";
         },
         ""},
    };
    const nlohmann::json good = nlohmann::json::parse(ReadFixture("boxlevel/question.json"));
    int lvl = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Question 1 is spoiled, the others are sound; a level of its own so
        // that no file is read twice (a box level: battles have no file).
        ++lvl;
        if (SaveData::IsBattleLevel(lvl)) ++lvl;
        nlohmann::json file;
        for (int n = 1; n <= 5; ++n) file["Question_" + std::to_string(n)] = good;
        k.spoil(file["Question_1"]);
        content.Write("Resources/Jsons/BoxLevelJson_6_" + std::to_string(lvl) + ".json", file.dump());
        BoxLevelController* c = MakeController(6, lvl, false);
        MakeBoard(c);
        LogCapture log;
        c->gameObject()->SetActive(true);
        const std::string name = "BoxLevelJson_6_" + std::to_string(lvl);
        if (*k.message) {
            EXPECT_GT(RunUntil([&] { return c->questionIndex == 2; }, 3.0), 0.0) << "the level waits at question 1";
            EXPECT_TRUE(log.Contains(LogLevel::Error, "box level file " + name + ": Question_1: " + k.message)) << k.message;
            EXPECT_TRUE(log.Contains(LogLevel::Error, name + ": question 1 cannot be played and is skipped"));
            EXPECT_TRUE(c->blocks.empty());  // nothing of question 1 was laid out
            EXPECT_GT(RunUntil([&] { return c->inputReady && c->questionIndex == 2; }), 0.0);
            EXPECT_EQ(c->blocks.size(), 2u);  // question 2 is played
        } else {
            EXPECT_GT(RunUntil([&] { return c->inputReady; }), 0.0);
            EXPECT_EQ(c->questionIndex, 1);
            EXPECT_EQ(c->blocks.size(), 2u);
            EXPECT_EQ(log.ErrorCount(), 0);
        }
        Destroy(c->gameObject());
        Destroy(board->gameObject());
        t->Frame();
    }
}

}  // namespace
}  // namespace dm
