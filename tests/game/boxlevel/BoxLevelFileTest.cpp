/*
 * Tests how level files in JSON text become questions that can be looked up by number, with faults
 * reported through the log. Most cases build a file of five questions from one sound fixture
 * question, swap the second for a spoilt one, and expect exactly one error while the other four
 * stay usable. The last two tests read the real level files from the content folder instead,
 * convert box positions to integer grid cells, and check that the layouts fit the ground, hang
 * together and hold enough boxes. A log capture has to exist before the parse whose errors it
 * counts.
 */
#include "game/boxlevel/BoxLevelFile.h"

#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dm {
namespace {

// Compares squared distance, so points count as equal when they are less than 1e-5 apart. A NaN
// coordinate makes the comparison false, so it never passes as a match.
bool Near(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

using Json = nlohmann::json;

// A sound question (seven in all, three on the car, piles of 2 and 3); the
// bad cases replace question 2 with something else.
const std::string& GoodQuestion() {
    // The lambda runs once, on the first call, and later calls share the same text. If the fixture
    // can't be opened the text stays empty, and the tests built on it fail at their parse.
    static const std::string text = [] {
        std::ifstream in(test::FixturePath("boxlevel/question.json"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

// Builds a whole file with Question_1 to Question_5. The text for question 2 is pasted in as it
// stands, so it must be valid JSON by itself, or the entire file would fail to parse and not just
// that question. The extra Comment key stands for an entry that is not a question and must not
// raise an error.
std::string FileWithQuestion2(const std::string& question2) {
    std::string text = "{";
    for (int n = 1; n <= 5; ++n) {
        if (n > 1) text += ",";
        text += "\"Question_" + std::to_string(n) + "\": " + (n == 2 ? question2 : GoodQuestion());
    }
    return text + ", \"Comment\": 1}";
}

// A pile at `at` of n boxes in one row.
Json Pile(const std::string& at, int n) {
    // Starting from an explicit array keeps the value an array even when n is 0; a default Json
    // would be null until the first push_back.
    Json cells = Json::array();
    for (int i = 0; i < n; ++i) cells.push_back("(" + std::to_string(1.5 * i) + ", 0)");
    // The braces hold pairs that each begin with a string, which nlohmann::json turns into an
    // object and not into an array of arrays. Offsets run 1.5 apart from 0, so three boxes sit at
    // x 0, 1.5 and 3.
    return {{"BoxesPilePosition", at}, {"BoxesPosition", cells}};
}

TEST(BoxLevelFileReader, ReadsEveryField) {
    LogCapture log;
    const std::string empty = R"J({ "RightNumber": "4", "CarBoxesData": { "CarBoxesPosition": [] },
                                   "BoxesDatas": [ { "BoxesPilePosition": "(0.75, -6.5)",
                                                     "BoxesPosition": ["(0, 0)", "(0, 1.5)", "(0, 3)", "(0, 4.5)"] } ] })J";
    // Questions 1, 3, 4 and 5 come from the fixture, and question 2 covers the two variations it
    // lacks: a number given as text and a car without boxes.
    BoxLevelFile file = BoxLevelFile::Parse(FileWithQuestion2(empty), "BoxLevelJson_1_1");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(file.ValidCount(), 5);

    const BoxLevelQuestion* q = file.Question(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->rightNumber, 7);
    // The needed number is the right number less the boxes already on the car: 7 - 3 = 4 here, and
    // 4 - 0 = 4 for question 2 below.
    EXPECT_EQ(q->NeededNumber(), 4);
    EXPECT_TRUE(Near(q->carBoxes.carBoxesPilePosition, {-3.0f, 0.75f}));
    // The size checks before an index are ASSERTs because a short list must end the test before
    // the element access reads past its end.
    ASSERT_EQ(q->carBoxes.carBoxesPosition.size(), 3u);
    EXPECT_TRUE(Near(q->carBoxes.carBoxesPosition[2], {3.0f, 0.0f}));
    ASSERT_EQ(q->boxPiles.size(), 2u);  // file order is the drop order
    EXPECT_TRUE(Near(q->boxPiles[0].boxesPilePosition, {-6.75f, -6.5f}));
    EXPECT_TRUE(Near(q->boxPiles[1].boxesPilePosition, {2.25f, -6.5f}));
    ASSERT_EQ(q->boxPiles[1].boxesPosition.size(), 3u);
    EXPECT_TRUE(Near(q->boxPiles[1].boxesPosition[2], {0.0f, 3.0f}));

    // A string of digits reads as the number; an empty car needs no group position.
    const BoxLevelQuestion* q2 = file.Question(2);
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(q2->rightNumber, 4);
    EXPECT_EQ(q2->NeededNumber(), 4);
    ASSERT_EQ(q2->boxPiles.size(), 1u);
    EXPECT_EQ(q2->boxPiles[0].boxesPosition.size(), 4u);

    // Question() counts from 1, so 0 and 6 are the nearest numbers outside the five questions and
    // must give null.
    EXPECT_EQ(file.Question(0), nullptr);
    EXPECT_EQ(file.Question(6), nullptr);
    EXPECT_EQ(BoxLevelFile::ResourceName(3, 12), "BoxLevelJson_3_12");
}

TEST(BoxLevelFileReader, ParsesPositionTexts) {
    struct Case {
        const char* text;
        bool ok;
        // Only compared when ok is true; the rejected texts leave it at its default.
        glm::vec2 value;
    };
    // Spaces around the brackets and numbers are accepted, and a third part is ignored. That is
    // why "(1,5, -3)" reads as x 1 and y 5 with the -3 dropped. Each of the two parts must be a
    // complete finite number, so "1.5.2" and "nan" are refused.
    const Case cases[] = {
        {"(1.5, -3)", true, {1.5f, -3.0f}},
        {" ( 0 ,2 ) ", true, {0.0f, 2.0f}},
        {"(1, 2, 9)", true, {1.0f, 2.0f}},
        {"(-6.75, 1.5)", true, {-6.75f, 1.5f}},
        {"(1.5 -3)", false, {}},
        {"(1,5, -3)", true, {1.0f, 5.0f}},  // the comma always splits x from y
        {"(a, 2)", false, {}},
        {"(1, )", false, {}},
        {"(1.5.2, 0)", false, {}},
        {"(nan, 0)", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto p = BoxLevelFile::ParsePosition(c.text);
        EXPECT_EQ(p.has_value(), c.ok) << c.text;
        // The has_value check above is an EXPECT and lets the loop go on, so this guard keeps an
        // empty optional from being dereferenced.
        if (p && c.ok) {
            EXPECT_TRUE(Near(*p, c.value)) << c.text;
        }
    }
}

// Each case breaks one rule of the question format. The reader must name that fault, drop the
// question as a whole and leave its neighbours alone.
TEST(BoxLevelFileReader, ReportsBadQuestionAndKeepsTheRest) {
    struct Case {
        std::string question2;
        const char* message;
    };
    // An empty car needs no CarBoxesPilePosition, so this piece is sound on its own and can be
    // combined with any fault elsewhere.
    const std::string car = R"J("CarBoxesData": { "CarBoxesPosition": [] })J";
    // Holds a single box, which is fewer than most of the cases would need (3 - 0 = 3). The single
    // error expected per case therefore also shows that reading stops at the first fault, before
    // the box count is compared.
    const std::string piles = R"J("BoxesDatas": [ { "BoxesPilePosition": "(0.75, -6.5)", "BoxesPosition": ["(0, 0)"] } ])J";
    const std::vector<Case> cases = {
        {"{" + car + "," + piles + "}", "missing key \"RightNumber\""},
        {R"J({ "RightNumber": 3, )J" + piles + "}", "missing key \"CarBoxesData\""},
        {R"J({ "RightNumber": 3, )J" + car + "}", "missing key \"BoxesDatas\""},
        {R"J({ "RightNumber": 3, "CarBoxesData": {}, )J" + piles + "}", "missing key \"CarBoxesPosition\""},
        {R"J({ "RightNumber": 3, "CarBoxesData": { "CarBoxesPosition": ["(0, 0)"] }, )J" + piles + "}",
         "missing key \"CarBoxesPilePosition\""},
        {R"J({ "RightNumber": 3, "CarBoxesData": [], )J" + piles + "}", "\"CarBoxesData\" is not an object"},
        {R"J({ "RightNumber": 3, )J" + car + R"J(, "BoxesDatas": {} })J", "\"BoxesDatas\" is not an array"},
        {R"J({ "RightNumber": 3, )J" + car + R"J(, "BoxesDatas": [ 5 ] })J", "entry 0 is not an object"},
        {R"J({ "RightNumber": 3.5, )J" + car + "," + piles + "}", "not a whole number"},
        {R"J({ "RightNumber": "3a", )J" + car + "," + piles + "}", "not a whole number"},
        {R"J({ "RightNumber": true, )J" + car + "," + piles + "}", "not a whole number"},
        {R"J({ "RightNumber": 0, )J" + car + "," + piles + "}", "outside 1 to 20"},
        {R"J({ "RightNumber": "21", )J" + car + "," + piles + "}", "outside 1 to 20"},
        {R"J({ "RightNumber": -2, )J" + car + "," + piles + "}", "outside 1 to 20"},
        {R"J({ "RightNumber": 1, "CarBoxesData": { "CarBoxesPosition": ["(0, 0)"], "CarBoxesPilePosition": "(0, 0)" }, )J" +
             piles + "}",
         "already holds 1 boxes"},
        {R"J({ "RightNumber": 3, )J" + car +
             R"J(, "BoxesDatas": [ { "BoxesPilePosition": "(0.75, -6.5)", "BoxesPosition": [] } ] })J",
         "empty \"BoxesPosition\""},
        {R"J({ "RightNumber": 3, )J" + car +
             R"J(, "BoxesDatas": [ { "BoxesPilePosition": "(0.75 -6.5)", "BoxesPosition": ["(0, 0)"] } ] })J",
         "\"(0.75 -6.5)\" is not a position"},
        {R"J({ "RightNumber": 3, )J" + car +
             R"J(, "BoxesDatas": [ { "BoxesPilePosition": "(0.75, -6.5)", "BoxesPosition": ["(0, 0)", [0, 1]] } ] })J",
         "\"BoxesPosition\" entry 1 is not a position text"},
        {R"J({ "RightNumber": 3, )J" + car + R"J(, "BoxesDatas": [ { "BoxesPosition": ["(0, 0)"] } ] })J",
         "missing key \"BoxesPilePosition\""},
        {"[]", "Question_2: is not an object"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the count of 1 below belongs to this parse alone.
        LogCapture log;
        BoxLevelFile file = BoxLevelFile::Parse(FileWithQuestion2(c.question2), "BoxLevelJson_4_7");
        SCOPED_TRACE(c.question2);
        EXPECT_EQ(log.ErrorCount(), 1);
        // The name handed to Parse and the question's key both lead the message, which is how a
        // content error is traced back to its file.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxLevelJson_4_7: Question_2: ")) << c.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(file.Question(2), nullptr);
        // Questions() keeps a slot for a refused question and counts from 0, so index 1 is
        // Question_2. Code that walks this list has to look at valid, while Question() already
        // gives null.
        EXPECT_FALSE(file.Questions()[1].valid);
        EXPECT_TRUE(file.Questions()[1].boxPiles.empty());  // nothing half-read
        EXPECT_EQ(file.ValidCount(), 4);
        ASSERT_NE(file.Question(3), nullptr);
        EXPECT_EQ(file.Question(3)->NeededNumber(), 4);
    }
}

// Questions that could never be finished, that ask more than a screen holds,
// or whose numbers would overflow what is computed from them.
TEST(BoxLevelFileReader, RefusesUnplayableOversizedAndHugeQuestions) {
    struct Case {
        const char* what;
        // Changes one thing in a parsed copy of the good question, so whatever the case doesn't
        // touch is known to be sound.
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // The thousand car boxes are plain numbers and not position texts. Reading them one by one
    // would report a bad entry, so the expected message proves that the count is checked first.
    // The RightNumber cases expect the full value in the message, which would come out wrong if it
    // were narrowed to an int before the range check.
    const Case cases[] = {
        {"no pile", [](Json& q) { q["BoxesDatas"] = Json::array(); }, "\"BoxesDatas\" has no pile"},
        {"fewer boxes than needed", [](Json& q) { q["BoxesDatas"] = Json::array({Pile("(0.75, -6.5)", 3)}); },
         "the piles hold 3 boxes, fewer than the 4 the car still needs"},
        {"more piles than columns",
         [](Json& q) {
             q["BoxesDatas"] = Json::array();
             // Eleven boxes are more than the 4 needed and well under 60, so the number of piles
             // is the only rule broken.
             for (int i = 0; i < 11; ++i) q["BoxesDatas"].push_back(Pile("(0.75, -6.5)", 1));
         },
         "\"BoxesDatas\" has 11 piles, more than the 10"},
        {"more boxes than places",
         [](Json& q) {
             q["BoxesDatas"] = Json::array();
             // The total grows by 13 a pile: 52 after entry 3 is still allowed, 65 after entry 4
             // is not, so the message names entry 4. The farthest offset is 18, which keeps the
             // distance limit out of play.
             for (int i = 0; i < 5; ++i) q["BoxesDatas"].push_back(Pile("(0.75, -6.5)", 13));
         },
         "the piles up to \"BoxesDatas\" entry 4 hold 65 boxes, more than the 60"},
        {"a huge list of car boxes is counted, not read",
         [](Json& q) { q["CarBoxesData"]["CarBoxesPosition"] = Json::array_t(1000, Json(0)); },
         "the car already holds 1000 boxes"},
        {"huge pile position", [](Json& q) { q["BoxesDatas"][1]["BoxesPilePosition"] = "(4e9, -6.5)"; },
         "\"BoxesDatas\" entry 1 \"BoxesPilePosition\" \"(4e9, -6.5)\" lies beyond 100 world units"},
        {"huge cell offset", [](Json& q) { q["BoxesDatas"][0]["BoxesPosition"][1] = "(0, -4e9)"; },
         "\"BoxesDatas\" entry 0 \"BoxesPosition\" entry 1 \"(0, -4e9)\" lies beyond 100"},
        {"huge car group position", [](Json& q) { q["CarBoxesData"]["CarBoxesPilePosition"] = "(-3, 3e38)"; },
         "\"CarBoxesPilePosition\" \"(-3, 3e38)\" lies beyond 100"},
        {"huge car box", [](Json& q) { q["CarBoxesData"]["CarBoxesPosition"][2] = "(100.5, 0)"; },
         "\"CarBoxesPosition\" entry 2 \"(100.5, 0)\" lies beyond 100"},
        {"RightNumber past every integer type",
         [](Json& q) { q["RightNumber"] = 18446744073709551615ULL; },
         "\"RightNumber\" 18446744073709551615 is outside 1 to 20"},
        {"RightNumber past an int", [](Json& q) { q["RightNumber"] = 4000000000LL; },
         "\"RightNumber\" 4000000000 is outside 1 to 20"},
        {"RightNumber text past every integer type", [](Json& q) { q["RightNumber"] = "99999999999999999999"; },
         "\"RightNumber\" 99999999999999999999 is outside 1 to 20"},
        {"RightNumber 4e9 written as a fraction", [](Json& q) { q["RightNumber"] = 4e9; },
         "\"RightNumber\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so one case's damage doesn't carry over into the next.
        Json question = Json::parse(GoodQuestion());
        c.spoil(question);
        LogCapture log;
        // dump() writes a floating-point 4e9 with a decimal part, so it is still a fraction type
        // when read back and not an integer. The last case depends on this.
        BoxLevelFile file = BoxLevelFile::Parse(FileWithQuestion2(question.dump()), "BoxLevelJson_4_7");
        EXPECT_EQ(log.ErrorCount(), 1);
        // Prefix and message are joined into one string here, so the fault must follow the
        // question's name directly.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("BoxLevelJson_4_7: Question_2: ") + c.message)) << c.message;
        EXPECT_EQ(file.Question(2), nullptr);
        EXPECT_TRUE(file.Questions()[1].boxPiles.empty());
        EXPECT_EQ(file.ValidCount(), 4);
    }
    // Right at the limits a question still reads: ten piles, sixty boxes, a
    // position 100 units out (the screen check comes later, in the level).
    Json question = Json::parse(GoodQuestion());
    question["BoxesDatas"] = Json::array();
    // Ten piles of 6 make exactly 60 boxes. Nine of them share one position, and no error is
    // expected, so overlapping piles are not something the reader refuses.
    for (int i = 0; i < 10; ++i) question["BoxesDatas"].push_back(Pile(i == 9 ? "(-100, 100)" : "(0.75, -6.5)", 6));
    LogCapture log;
    BoxLevelFile file = BoxLevelFile::Parse(FileWithQuestion2(question.dump()), "BoxLevelJson_4_7");
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_NE(file.Question(2), nullptr);
    EXPECT_EQ(file.Question(2)->boxPiles.size(), 10u);
}

TEST(BoxLevelFileReader, ReportsBrokenFiles) {
    // Faults of the file as a whole: the message carries only the file's name, with no question in
    // it.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"Question_1\": ", "BoxLevelJson_2_3: not valid JSON"},
        {"", "BoxLevelJson_2_3: not valid JSON"},
        {"[1, 2]", "BoxLevelJson_2_3: the top level is not an object"},
    };
    for (const auto& [text, message] : cases) {
        LogCapture log;
        BoxLevelFile file = BoxLevelFile::Parse(text, "BoxLevelJson_2_3");
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << text;
        // Parse still returns an object after such a fault, and asking it for a question gives
        // null, so callers need no separate failure path.
        EXPECT_EQ(file.ValidCount(), 0);
        EXPECT_EQ(file.Question(1), nullptr);
    }
    // A file with only some questions keeps them and names the missing ones.
    LogCapture log;
    BoxLevelFile file = BoxLevelFile::Parse("{\"Question_3\": " + GoodQuestion() + "}", "BoxLevelJson_2_3");
    EXPECT_EQ(file.ValidCount(), 1);
    EXPECT_NE(file.Question(3), nullptr);
    // One error for each absent question: 1, 2, 4 and 5.
    EXPECT_EQ(log.ErrorCount(), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxLevelJson_2_3: Question_5: missing"));
}

// --- the generated level files -------------------------------------------

constexpr float kPitch = 1.5f;

bool OnPitch(float v, float origin) {
    float k = (v - origin) / kPitch;
    return std::fabs(k - std::round(k)) < 1e-4f;
}

// Column and row of a world position, counted from the cell centred at (-6.75, -6.5): (2.25, -3.5)
// gives column 6, row 2. Rounding absorbs float error, so cells can be compared exactly in a set.
// It would also pull an off-grid point into the nearest cell, so OnPitch has to be checked
// separately.
std::pair<int, int> Cell(glm::vec2 world) {
    return {static_cast<int>(std::lround((world.x + 6.75f) / kPitch)),
            static_cast<int>(std::lround((world.y + 6.5f) / kPitch))};
}

// Cells that touch side by side form one block.
bool Connected(const std::set<std::pair<int, int>>& cells) {
    // Needed before the next line, which dereferences begin(). A pile without cells counts as not
    // connected.
    if (cells.empty()) return false;
    // A flood fill from one cell: if it reaches as many cells as the set holds, they form one
    // block. Corners don't count as touching, so (0, 0) with (1, 1) reaches 1 of 2 cells and
    // fails.
    std::set<std::pair<int, int>> seen{*cells.begin()};
    std::vector<std::pair<int, int>> open{*cells.begin()};
    while (!open.empty()) {
        // The pair is copied out, so x and y stay usable after pop_back removes the element.
        auto [x, y] = open.back();
        open.pop_back();
        for (auto next : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
            // Membership is tested first, which keeps the fill inside the set; without it the fill
            // would spread over empty cells without end. The insert succeeds only once per cell,
            // so no cell is queued twice.
            if (cells.count(next) && seen.insert(next).second) open.push_back(next);
        }
    }
    return seen.size() == cells.size();
}

TEST(BoxLevelFileGenerated, EveryBoxLevelParsesLiesOnTheGridAndCanBeSolved) {
    const std::filesystem::path folder = std::filesystem::path(DINOMATH_CONTENT_DIR) / "Resources" / "Jsons";
    int files = 0;
    for (int theme = 1; theme <= 6; ++theme) {
        for (int level = 1; level <= 15; ++level) {
            const std::string name = BoxLevelFile::ResourceName(theme, level);
            const auto path = folder / (name + ".json");
            // Levels 5, 10 and 15 of each theme are battles and must have no box file at all.
            if (level % 5 == 0) {
                EXPECT_FALSE(std::filesystem::exists(path)) << name << " is a battle";
                continue;
            }
            std::ifstream stream(path, std::ios::binary);
            // Stops the whole test at the first missing file, so the total at the end is only
            // reached when the others were all found.
            ASSERT_TRUE(stream) << path;
            std::stringstream text;
            text << stream.rdbuf();
            LogCapture log;
            BoxLevelFile file = BoxLevelFile::Parse(text.str(), name);
            EXPECT_EQ(log.ErrorCount(), 0) << name;
            // With all five questions valid, the loop below can use the entries of Questions()
            // without looking at their valid flags.
            ASSERT_EQ(file.ValidCount(), 5) << name;
            ++files;
            for (const BoxLevelQuestion& q : file.Questions()) {
                SCOPED_TRACE(name + " Question_" + std::to_string(q.number));
                // Keyed by x alone, so two car boxes with the same x clash even at different
                // heights. These offsets are relative to the group position, which is why they are
                // measured from 0.
                std::set<float> carColumns;
                for (glm::vec2 box : q.carBoxes.carBoxesPosition) {
                    EXPECT_TRUE(OnPitch(box.x, 0.0f) && OnPitch(box.y, 0.0f));
                    EXPECT_TRUE(carColumns.insert(box.x).second) << "two car boxes in one slot";
                }
                // Shared by the piles of one question to catch overlaps between them, while the
                // inner set covers a single pile.
                std::set<std::pair<int, int>> taken;
                int pileCells = 0;
                for (const BoxesData& pile : q.boxPiles) {
                    std::set<std::pair<int, int>> cells;
                    for (glm::vec2 offset : pile.boxesPosition) {
                        // Box offsets are relative to their pile, so only this sum can be compared
                        // with the ground or with other piles.
                        const glm::vec2 world = pile.boxesPilePosition + offset;
                        // The ten middle columns and the low rows of the ground.
                        EXPECT_TRUE(OnPitch(world.x, -6.75f) && world.x > -6.8f && world.x < 6.8f) << world.x;
                        // The bounds leave 0.05 of slack for float error. They admit y from -6.5
                        // to 1.0, which is rows 0 to 5; with ten columns that makes 60 places, the
                        // same as the reader's limit on boxes.
                        EXPECT_TRUE(OnPitch(world.y, -6.5f) && world.y > -6.55f && world.y < 1.05f) << world.y;
                        EXPECT_TRUE(cells.insert(Cell(world)).second) << "two cells in one place";
                        EXPECT_TRUE(taken.insert(Cell(world)).second) << "piles overlap";
                    }
                    EXPECT_TRUE(Connected(cells)) << "a pile falls apart";
                    // No pile, and so no stack of piles, is wider than the car's seven slots.
                    std::set<int> columns;
                    for (auto [x, y] : cells) columns.insert(x);
                    // The pile is connected, so its columns have no gaps and their count is its
                    // width.
                    EXPECT_LE(columns.size(), 7u) << "a pile wider than the car";
                    pileCells += static_cast<int>(pile.boxesPosition.size());
                }
                // Cutting along grid lines can split any block into single boxes
                // and joining adds blocks up, so any number up to the boxes on
                // the ground can be built.
                EXPECT_GE(q.NeededNumber(), 1);
                EXPECT_GE(pileCells, q.NeededNumber());
            }
        }
    }
    // Six themes with 15 levels each, less three battles per theme: 6 * 12 = 72.
    EXPECT_EQ(files, 72);
}

// Island 1 brings the moves in one at a time: its first two levels are
// played by dragging alone (one pile of just the missing number), the next
// two by joining (the piles hold just the missing number, and each level has
// questions of two piles), the two after them by cutting (one pile holding
// more than the missing number).
TEST(BoxLevelFileGenerated, IslandOneBringsInJoinsAndCutsStepByStep) {
    enum class Moves { DragOnly, Join, Cut };
    // Level 5 is absent because it is a battle, so the cutting levels are 6 and 7.
    const struct {
        int level;
        Moves moves;
    } cases[] = {{1, Moves::DragOnly}, {2, Moves::DragOnly}, {3, Moves::Join},
                 {4, Moves::Join},     {6, Moves::Cut},      {7, Moves::Cut}};
    const std::filesystem::path folder = std::filesystem::path(DINOMATH_CONTENT_DIR) / "Resources" / "Jsons";
    for (const auto& c : cases) {
        const std::string name = BoxLevelFile::ResourceName(1, c.level);
        SCOPED_TRACE(name);
        std::ifstream stream(folder / (name + ".json"), std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        const BoxLevelFile file = BoxLevelFile::Parse(text.str(), name);
        // Also catches a file that could not be opened, since the stream itself isn't checked
        // above.
        ASSERT_EQ(file.ValidCount(), 5);
        int joins = 0;
        for (const BoxLevelQuestion& q : file.Questions()) {
            SCOPED_TRACE("Question_" + std::to_string(q.number));
            int boxes = 0;
            for (const BoxesData& pile : q.boxPiles) boxes += static_cast<int>(pile.boxesPosition.size());
            switch (c.moves) {
                case Moves::DragOnly:
                    EXPECT_EQ(q.boxPiles.size(), 1u);
                    EXPECT_EQ(boxes, q.NeededNumber());
                    // With nothing on the car, the needed number equals the full right number, and
                    // the one pile supplies it exactly.
                    EXPECT_TRUE(q.carBoxes.carBoxesPosition.empty());
                    break;
                case Moves::Join:
                    EXPECT_LE(q.boxPiles.size(), 2u);
                    // The boxes add up to exactly what is needed, so with two piles both must be
                    // used and none may be left over.
                    EXPECT_EQ(boxes, q.NeededNumber());
                    if (q.boxPiles.size() == 2) ++joins;
                    break;
                case Moves::Cut:
                    EXPECT_EQ(q.boxPiles.size(), 1u);
                    // A single pile that is too big can't be used whole, so the question can't be
                    // finished without a cut.
                    EXPECT_GT(boxes, q.NeededNumber());
                    break;
            }
        }
        if (c.moves == Moves::Join) {
            // Single-pile questions are allowed in a joining level, but at least three of its five
            // must have two piles.
            EXPECT_GE(joins, 3);
        }
    }
}

}  // namespace
}  // namespace dm
