// Whatever a store holds under the keys the game reads (a negative count,
// the ends of an int, a number beyond 32 bits, text where a number belongs),
// each scene that reads them plays on: no error, no sanitizer report (this
// suite runs under them in the dev build, and a report ends the test), and
// every value the scene writes back is a key the game keeps, in its range.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/app/SaveData.h"
#include "game/arena/ArenaBattleScene.h"
#include "game/battle/BattleCar.h"
#include "game/battle/IslandBattleScene.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/LevelButton.h"
#include "game/screens/ReportDetailPanel.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace dm {
namespace {

// The values, as SQL literals written straight into the file.
const char* const kOddValues[] = {"-1", "2147483647", "-2147483648", "4294967296", "-4294967296", "'seven'"};

// Each row of the file: its kind and its value as text.
using Rows = std::map<std::string, std::string>;

// ReadRows and StoreOdd both open this path on a SQLite connection of their own, so what they see
// is what is on disk and not what the game's store holds in memory.
std::string PrefsFile(test::TestEngine& t) { return (t.dataDir() / "prefs.sqlite3").string(); }

// Gives the whole table as a map that can be compared with a later one: called once after seeding
// and once after the scene has played. An open that fails gives an empty map.
Rows ReadRows(test::TestEngine& t) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(PrefsFile(t).c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* stmt = nullptr;
    // quote() gives each value as an SQL literal, which keeps its type visible: the integer -1
    // comes out as -1, the text seven as 'seven' with its quotes. A plain read as text would make
    // the number 7 and the text 7 look alike.
    sqlite3_prepare_v2(db, "SELECT key, kind, quote(ival), quote(sval) FROM prefs", -1, &stmt, nullptr);
    // A statement that could not be prepared stays null, which skips the loop; finalizing null
    // further down is a no-op.
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int c) {
            // The pointer belongs to SQLite and lasts only until the next step or finalize, so the
            // text is copied into a string at once.
            const auto* p = sqlite3_column_text(stmt, c);
            return p ? std::string(reinterpret_cast<const char*>(p)) : std::string("NULL");
        };
        // Kind 2 takes its value from sval, the others from ival. A row of kind 0 holding -1
        // becomes "0:-1", and one seeded with the text literal becomes "0:'seven'".
        rows[text(0)] = text(1) + ":" + (sqlite3_column_int(stmt, 1) == 2 ? text(3) : text(2));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Stores `literal` under every key, straight into the file, and has the
// game's store read the file again.
void StoreOdd(test::TestEngine& t, const std::vector<std::string>& keys, const std::string& literal) {
    PreferenceStore::Shared().SetInt("seeded", 1);  // the file and its table exist
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PrefsFile(t).c_str(), &db), SQLITE_OK);
    for (const std::string& key : keys) {
        // The literal goes in as it stands, so 'seven' brings its own quotes and lands as text in
        // the integer column of a row marked kind 0. Whatever prepare stored under the same key is
        // replaced.
        const std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, ival) VALUES('" + key + "', 0, " + literal + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // No transaction was opened, so each INSERT is already committed when the store reads the file
    // again.
    sqlite3_close(db);
    PreferenceStore::OpenShared(t.dataDir().string());
}

// The keys the game keeps, with the range of each.
struct KeyRange {
    // Matched against the whole key, so MaxBoxThemeLevel7 fits no pattern even though
    // MaxBoxThemeLevel1 does. Both ends of the range are allowed values.
    std::regex name;
    long long low, high;
};
// Built on the first call and shared from then on, because the regular expressions are costly to
// compile and the list is walked for each changed row. The patterns do not overlap, so a key has
// at most one range. A new key that a scene writes needs a row here, or ExpectWritesInRange fails
// on it.
const std::vector<KeyRange>& KeptKeys() {
    static const std::vector<KeyRange> keys = [] {
        const long long kMax = INT_MAX;
        const std::string theme = "[1-6]";
        const std::string car = "([1-9]|1[0-9]|20)";
        return std::vector<KeyRange>{
            {std::regex("BoxSceneTheme"), 1, 6},
            {std::regex("BoxThemeLevel"), 1, 15},
            {std::regex("MaxBoxThemeLevel" + theme), 1, 15},
            {std::regex("AddMaxThemeLevel" + theme), 0, 1},
            {std::regex("BasicBoolIsPlay" + theme), 0, 1},
            {std::regex("MachineLock" + car), 0, 2},
            {std::regex("MachinePartNumber" + car), 0, kMax},
            {std::regex("EnterGameNum"), 0, 2},
            {std::regex("Freedom(PKNumber|AllTopicCount|RightTopicCount)"), 0, kMax},
            {std::regex("FreedomAllAccuracy"), 0, 100},
            {std::regex("FreedomOnceAccuracy[1-9][0-9]*"), 0, 100},
            {std::regex("Basic(Right|All)TopicCount" + theme), 0, kMax},
            {std::regex("BasicDetail(Right|All)TopicCount" + theme + "-(5|10|15)"), 0, kMax},
            {std::regex("RateInterval"), SaveData::kRateIntervalFloor, kMax},
            {std::regex("CenterRateInterval"), SaveData::kCenterRateIntervalFloor, kMax},
        };
    }();
    return keys;
}
// Keys exempt from the range check. Not all of them hold text: "seeded" is the integer StoreOdd
// writes to bring the table into being.
bool IsTextKey(const std::string& key) {
    return key == "FreedomPlayerMachineName" || key == "FirstRun" || key == "seeded";
}

// Every row the scene wrote (new, or changed from what was seeded) is a
// kept key with an integer in its range.
void ExpectWritesInRange(const Rows& before, const Rows& after) {
    for (const auto& [key, value] : after) {
        const auto was = before.find(key);
        // An odd value the scene only read and left alone is no failure. With MaxBoxThemeLevel2
        // seeded as "0:-1", finding "0:-1" again passes, while "0:0" counts as a write and fails
        // the lower bound of 1.
        if (was != before.end() && was->second == value) continue;
        if (IsTextKey(key)) continue;
        const KeyRange* range = nullptr;
        for (const KeyRange& k : KeptKeys())
            if (std::regex_match(key, k.name)) range = &k;
        // A failed ASSERT leaves this function, so the remaining rows go unchecked, but the
        // calling test carries on with its next scene or value.
        ASSERT_NE(range, nullptr) << "a key the game does not keep was written: " << key << " = " << value;
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for the prefix of kind 0.
        ASSERT_EQ(value.rfind("0:", 0), 0u) << key << " = " << value;
        const std::string number = value.substr(2);
        // Must come before stoll, which throws on text such as 'seven'.
        ASSERT_TRUE(std::regex_match(number, std::regex("-?[0-9]+"))) << key << " = " << value;
        // Kept in 64 bits: narrowed to an int, 4294967296 would become 0 and pass for a value in
        // range.
        const long long v = std::stoll(number);
        EXPECT_GE(v, range->low) << key;
        EXPECT_LE(v, range->high) << key;
    }
}

// Both ends are included: MachineLock from 15 to 20 gives six keys.
std::vector<std::string> Indexed(const std::string& base, int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) keys.push_back(base + std::to_string(i));
    return keys;
}
std::vector<std::string> Join(std::vector<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    return all;
}
// Six themes, three levels and two counts give 36 keys, from BasicDetailRightTopicCount1-5 to
// BasicDetailAllTopicCount6-15.
std::vector<std::string> DetailKeys() {
    std::vector<std::string> keys;
    for (int theme = 1; theme <= 6; ++theme)
        for (int level : {5, 10, 15})
            for (const char* base : {"BasicDetailRightTopicCount", "BasicDetailAllTopicCount"})
                keys.push_back(base + std::to_string(theme) + "-" + std::to_string(level));
    return keys;
}

template <typename T>
T* Find() {
    return FindObjectOfType<T>();
}

struct SceneCase {
    const char* what;
    // The keys StoreOdd overwrites, all with the same odd value. It runs after prepare, so a key
    // named in both places ends up odd.
    std::vector<std::string> keys;
    // Stores what the scene needs besides the odd values (before them).
    std::function<void()> prepare;
    // Runs with the log captured. An ASSERT that fails in here ends only this function; the log
    // and the written rows are still checked.
    std::function<void(test::TestEngine&)> play;
};

const std::vector<SceneCase>& SceneCases() {
    static const std::vector<SceneCase> cases = {
        {"the island map, walked and a level picked",
         Join({{"BoxSceneTheme", "BoxThemeLevel", "EnterGameNum"}, Indexed("MaxBoxThemeLevel", 1, 6),
               Indexed("AddMaxThemeLevel", 1, 6)}),
         [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("selectlevel");
             t.Seconds(5.0);
             IslandCarousel* c = Find<IslandCarousel>();
             ASSERT_NE(c, nullptr);
             // The index counts from 0 and the themes from 1, hence the one added.
             const int island = c->IndexOf(c->currentIsland.Get()) + 1;
             test::Finger finger(t);
             // Which island is current depends on what the scene made of the odd values, so the
             // button is looked up and not assumed.
             for (const LevelButton* b : FindObjectsOfType<LevelButton>())
                 if (b->theme == island && b->level == 1) finger.Tap(test::ScreenOf(b->transform()->position()));
             t.Seconds(3.0);
         }},
        {"a box level", Join({{"BoxSceneTheme", "BoxThemeLevel"}, Indexed("MaxBoxThemeLevel", 1, 6)}), [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("boxlevel_1");
             t.Seconds(3.0);
         }},
        {"an island battle to its result",
         Join({Indexed("BasicAllTopicCount", 1, 6), Indexed("BasicRightTopicCount", 1, 6),
               Indexed("BasicBoolIsPlay", 1, 6), DetailKeys()}),
         [] {
             // Neither of these two keys is among the case's odd ones, so the battle really starts
             // from theme 1, level 5.
             SaveData::BoxSceneTheme(1);
             SaveData::BoxThemeLevel(5);
         },
         [](test::TestEngine& t) {
             // Lives in SaveData and not in the engine, so it would carry over into the next run;
             // it is cleared at the end.
             SaveData::battlePlayerCar = "machinecar_1";
             t->scenes().LoadScene("pkscene_1");
             // The scene is looked up afresh on each check, as it may not exist yet; only once it
             // does is its car asked for.
             test::RunUntil(t, [] { return Find<IslandBattleScene>() && Find<IslandBattleScene>()->playerCar; }, 2.0);
             t.Seconds(0.5);
             IslandBattleScene* s = Find<IslandBattleScene>();
             ASSERT_NE(s, nullptr);
             // The counts are set by hand and the result routine started directly, so the result
             // is reached without answering questions: 5 right out of 6.
             s->answerCount = 6;
             s->rightAnswerCount = 5;
             s->StartRoutine(s->BattleResult(BattleState::Victory));
             t.Seconds(3.0);
             SaveData::battlePlayerCar.clear();
         }},
        {"an arena match to its spare part",
         Join({{"FreedomPKNumber", "FreedomAllTopicCount", "FreedomRightTopicCount", "FreedomAllAccuracy"},
               Indexed("FreedomOnceAccuracy", 1, 3), Indexed("MachinePartNumber", 15, 20),
               Indexed("MachineLock", 15, 20)}),
         [] { SaveData::FreedomPlayerMachineName("machinecar_7"); },
         [](test::TestEngine& t) {
             t->scenes().LoadScene("pkscenefreedom_1");
             test::RunUntil(t, [] { return Find<ArenaBattleScene>() && Find<ArenaBattleScene>()->playerCar; }, 2.0);
             ArenaBattleScene* s = Find<ArenaBattleScene>();
             ASSERT_NE(s, nullptr);
             // The counts are set only once a round is under way, and EndRound then closes it with
             // 4 right out of 6.
             for (int round = 0; round < 3; ++round) {
                 test::RunUntil(t, [s] { return s->battleState == BattleState::Underway; }, 10.0);
                 s->answerCount = 6;
                 s->rightAnswerCount = 4;
                 s->EndRound(true);
             }
             t.Seconds(14.0);
         }},
        {"the learning report",
         Join({Indexed("BasicAllTopicCount", 1, 6), Indexed("BasicRightTopicCount", 1, 6),
               Indexed("BasicBoolIsPlay", 1, 6), DetailKeys(),
               {"FreedomPKNumber", "FreedomAllTopicCount", "FreedomRightTopicCount", "FreedomAllAccuracy"},
               Indexed("FreedomOnceAccuracy", 1, 25)}),
         [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("report");
             t.Seconds(2.0);
             // What the detail panel shows of each battle level.
             for (const std::string& key : {std::string("1-5"), std::string("3-10"), std::string("6-15")}) {
                 // The key is theme and level, the same ending the detail keys carry. Between them
                 // the three samples cover each of the levels 5, 10 and 15, with both counts
                 // behind the percentage seeded odd.
                 const int percent = ReportDetailPanel::DetailAccuracy(key);
                 EXPECT_GE(percent, 0) << key;
                 EXPECT_LE(percent, 100) << key;
             }
         }},
        {"the title with its rating prompt", {"EnterGameNum", "RateInterval"}, [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("title");
             t.Seconds(3.0);
         }},
        {"the garage", Join({Indexed("MachineLock", 1, 20), Indexed("MachinePartNumber", 1, 20)}), [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("carport");
             t.Seconds(4.0);
         }},
        {"the vehicle choice", Join({Indexed("MachineLock", 1, 20), Indexed("MachinePartNumber", 1, 20)}), [] {},
         [](test::TestEngine& t) {
             t->scenes().LoadScene("selectmachine");
             t.Seconds(3.0);
         }},
    };
    return cases;
}

// Eight scenes by six values make 48 runs, each on an engine of its own. The order inside a run
// matters: prepare, seed, take the snapshot, then play, so that only the scene's own writes show
// up as differences.
TEST(OddProgressValues, EverySceneThatReadsThemPlaysOnAndWritesOnlyValuesInRange) {
    for (const SceneCase& c : SceneCases()) {
        for (const char* odd : kOddValues) {
            SCOPED_TRACE(std::string(c.what) + ", every key it reads holding " + odd);
            test::TestEngine t;
            RenderSystem::Ensure();
            c.prepare();
            StoreOdd(t, c.keys, odd);
            const Rows before = ReadRows(t);
            LogCapture log;
            c.play(t);
            // Messages below Error are allowed, so a scene may remark on a value it had to
            // correct.
            for (const LogEntry& e : log.Entries())
                EXPECT_LT(e.level, LogLevel::Error) << "logged: " << e.message;
            ExpectWritesInRange(before, ReadRows(t));
        }
    }
}

// A child who has played is never sent back into the tutorial by a count
// that does not fit an int.
TEST(OddProgressValues, APlayedGameReadsAsPlayedWhateverItsCountHolds) {
    // 4294967296 is 2 to the 32nd, so its low 32 bits are all zero and cutting it to an int would
    // read as a game never played; the largest 64-bit value would be cut to -1. Both have to come
    // out as 2, the top of the range kept for EnterGameNum, just as 3 does.
    for (const char* odd : {"2", "3", "2147483647", "4294967296", "9223372036854775807"}) {
        test::TestEngine t;
        StoreOdd(t, {"EnterGameNum"}, odd);
        EXPECT_EQ(SaveData::EnterGameNum(), 2) << odd;
    }
}

}  // namespace
}  // namespace dm
