// The progress store: every key under its exact name, every read and write
// held to its range, indices that name no key, flags that count only an
// exact 1, and the fields that stay in memory.
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/SaveData.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace dm {
namespace {

// Raw access to the store beneath the accessors. Tests plant values here that no setter would
// store, and read here what a setter really left, since a getter's own clamp could hide a bad
// stored value.
PreferenceStore& Prefs() { return PreferenceStore::Shared(); }

// Nothing is written first, so each result is what an accessor gives for a missing key: the lowest
// value for ranges that start at 1, 0 for the other numbers, false for flags. It depends on the
// engine opening an empty store.
TEST(SaveData, FreshInstallReadsTheDefaults) {
    test::TestEngine t;
    EXPECT_EQ(SaveData::BoxSceneTheme(), 1);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
    // Islands run from 1 to 6; 0 and 7 are included because an index outside that range must give
    // the same default as an island with nothing stored.
    for (int theme = 0; theme <= 7; ++theme) EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(theme), 1) << theme;
    EXPECT_EQ(SaveData::EnterGameNum(), 0);
    EXPECT_EQ(SaveData::FreedomPKNumber(), 0);
    EXPECT_EQ(SaveData::FreedomAllTopicCount(), 0);
    EXPECT_EQ(SaveData::FreedomRightTopicCount(), 0);
    EXPECT_EQ(SaveData::FreedomAllAccuracy(), 0);
    EXPECT_EQ(SaveData::GetFreedomOnceAccuracy(1), 0);
    EXPECT_EQ(SaveData::GetMachineLock(15), 0);
    EXPECT_EQ(SaveData::GetMachinePartNumber(16), 0);
    EXPECT_EQ(SaveData::GetBasicRightTopicCount(3), 0);
    EXPECT_EQ(SaveData::GetBasicAllTopicCount(3), 0);
    EXPECT_EQ(SaveData::GetBasicDetailRightTopicCount("3-10"), 0);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-10"), 0);
    EXPECT_FALSE(SaveData::GetAddMaxThemeLevel(2));
    EXPECT_FALSE(SaveData::GetBasicBoolIsPlay(2));
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "");
}

// Each setter is checked twice: the raw store must hold the value under the exact key, and the
// getter must return it. The getter alone would not do, as a setter and getter sharing one
// misspelt key would still agree with each other.
TEST(SaveData, EachAccessorWritesItsOwnKey) {
    test::TestEngine t;
    // setter, the key it must write, the value written, the getter.
    const struct {
        // The lambdas settle which overload runs: a call with a value writes, the same name
        // without one reads. Indices and suffixes are bound inside, so one loop can drive all
        // rows.
        std::function<void(int)> set;
        std::string key;
        std::function<int()> get;
    } cases[] = {
        {[](int v) { SaveData::BoxSceneTheme(v); }, "BoxSceneTheme", [] { return SaveData::BoxSceneTheme(); }},
        {[](int v) { SaveData::BoxThemeLevel(v); }, "BoxThemeLevel", [] { return SaveData::BoxThemeLevel(); }},
        {[](int v) { SaveData::SetMaxBoxThemeLevel(3, v); }, "MaxBoxThemeLevel3", [] { return SaveData::GetMaxBoxThemeLevel(3); }},
        {[](int v) { SaveData::SetFreedomOnceAccuracy(12, v); }, "FreedomOnceAccuracy12", [] { return SaveData::GetFreedomOnceAccuracy(12); }},
        {[](int v) { SaveData::SetMachinePartNumber(17, v); }, "MachinePartNumber17", [] { return SaveData::GetMachinePartNumber(17); }},
        {[](int v) { SaveData::EnterGameNum(v); }, "EnterGameNum", [] { return SaveData::EnterGameNum(); }},
        {[](int v) { SaveData::FreedomPKNumber(v); }, "FreedomPKNumber", [] { return SaveData::FreedomPKNumber(); }},
        {[](int v) { SaveData::FreedomAllTopicCount(v); }, "FreedomAllTopicCount", [] { return SaveData::FreedomAllTopicCount(); }},
        {[](int v) { SaveData::FreedomRightTopicCount(v); }, "FreedomRightTopicCount", [] { return SaveData::FreedomRightTopicCount(); }},
        {[](int v) { SaveData::FreedomAllAccuracy(v); }, "FreedomAllAccuracy", [] { return SaveData::FreedomAllAccuracy(); }},
        {[](int v) { SaveData::SetMachineLock(20, v); }, "MachineLock20", [] { return SaveData::GetMachineLock(20); }},
        {[](int v) { SaveData::SetBasicRightTopicCount(4, v); }, "BasicRightTopicCount4", [] { return SaveData::GetBasicRightTopicCount(4); }},
        {[](int v) { SaveData::SetBasicAllTopicCount(4, v); }, "BasicAllTopicCount4", [] { return SaveData::GetBasicAllTopicCount(4); }},
        {[](int v) { SaveData::SetBasicDetailRightTopicCount("3-10", v); }, "BasicDetailRightTopicCount3-10", [] { return SaveData::GetBasicDetailRightTopicCount("3-10"); }},
        {[](int v) { SaveData::SetBasicDetailAllTopicCount("3-10", v); }, "BasicDetailAllTopicCount3-10", [] { return SaveData::GetBasicDetailAllTopicCount("3-10"); }},
    };
    // The order of the rows matters. Values run 2, 3, 4, 5, 6 and start again, so the sixth row
    // (EnterGameNum) and the eleventh (MachineLock20) both get 2, the top of their range. One row
    // added above either would hand it 3, which is stored as 2, and the comparison would fail.
    int value = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(value);
        // The fallback -99 is never written by this loop, so a missing key cannot pass for a
        // match.
        EXPECT_EQ(Prefs().GetInt(c.key, -99), value);
        EXPECT_EQ(c.get(), value);
        ++value;
        if (value > 6) value = 2;  // stays inside every clamp
    }

    SaveData::FreedomPlayerMachineName("machinecar_15");
    EXPECT_EQ(Prefs().GetString("FreedomPlayerMachineName"), "machinecar_15");
    EXPECT_EQ(SaveData::FreedomPlayerMachineName(), "machinecar_15");

    SaveData::SetAddMaxThemeLevel(2, true);
    SaveData::SetBasicBoolIsPlay(5, true);
    EXPECT_EQ(Prefs().GetInt("AddMaxThemeLevel2", -1), 1);
    EXPECT_EQ(Prefs().GetInt("BasicBoolIsPlay5", -1), 1);
    SaveData::SetAddMaxThemeLevel(2, false);
    SaveData::SetBasicBoolIsPlay(5, false);
    // The fallback -1 tells a stored 0 from a missing key: clearing a flag must write 0, not
    // remove the key.
    EXPECT_EQ(Prefs().GetInt("AddMaxThemeLevel2", -1), 0);
    EXPECT_EQ(Prefs().GetInt("BasicBoolIsPlay5", -1), 0);

    // None of these keys belongs to the store.
    for (const char* key : {"FirstRun", "CenterRateInterval", "RateInterval"}) EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

// Out-of-range values are planted past the setters, then read through the getters.
// MaxBoxThemeLevel2 = 16, for example, reads as 15 while the store still holds 16, so reading
// never repairs the file. The limits themselves, 6 and 15, are included to show that they pass
// unchanged.
TEST(SaveData, ReadsAreClampedAndTheStoredValueStays) {
    test::TestEngine t;
    const struct {
        const char* key;
        int stored;
        int reads;
        std::function<int()> get;
    } cases[] = {
        {"BoxSceneTheme", 9, 6, [] { return SaveData::BoxSceneTheme(); }},
        {"BoxSceneTheme", 0, 1, [] { return SaveData::BoxSceneTheme(); }},
        {"BoxSceneTheme", -2, 1, [] { return SaveData::BoxSceneTheme(); }},
        {"BoxSceneTheme", 6, 6, [] { return SaveData::BoxSceneTheme(); }},
        {"BoxThemeLevel", 20, 15, [] { return SaveData::BoxThemeLevel(); }},
        {"BoxThemeLevel", -2147483647 - 1, 1, [] { return SaveData::BoxThemeLevel(); }},
        {"BoxThemeLevel", 15, 15, [] { return SaveData::BoxThemeLevel(); }},
        {"MaxBoxThemeLevel2", 16, 15, [] { return SaveData::GetMaxBoxThemeLevel(2); }},
        {"MaxBoxThemeLevel2", 0, 1, [] { return SaveData::GetMaxBoxThemeLevel(2); }},
        {"MaxBoxThemeLevel2", 2147483647, 15, [] { return SaveData::GetMaxBoxThemeLevel(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.reads);
        EXPECT_EQ(Prefs().GetInt(c.key), c.stored);
    }
    // The setters hold what they store to the same range.
    SaveData::BoxSceneTheme(42);
    // The raw read is the one that proves the setter clamps: had 42 been stored, the getter would
    // still answer 6.
    EXPECT_EQ(Prefs().GetInt("BoxSceneTheme"), 6);
    EXPECT_EQ(SaveData::BoxSceneTheme(), 6);
    // A value of another kind under the key reads as missing, then clamps.
    Prefs().SetString("BoxThemeLevel", "7");
    // The text is not converted. A parsed 7 would lie inside 1 to 15 and come back as 7; the
    // expected 1 shows that the value was ignored.
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
}

// Each key the game reads, each odd value a store can hold: the read is in
// range, the stored value stays as it is, and a write of the odd value
// stores it held to the range.
TEST(SaveData, EveryReadAndWriteIsHeldToItsRange) {
    test::TestEngine t;
    const struct {
        std::string key;
        // Both bounds are inclusive. A high of INT_MAX means that only the lower bound can change
        // a value.
        int low, high;
        std::function<int()> get;
        std::function<void(int)> set;
    } keys[] = {
        {"BoxSceneTheme", 1, 6, [] { return SaveData::BoxSceneTheme(); }, [](int v) { SaveData::BoxSceneTheme(v); }},
        {"BoxThemeLevel", 1, 15, [] { return SaveData::BoxThemeLevel(); }, [](int v) { SaveData::BoxThemeLevel(v); }},
        {"MaxBoxThemeLevel6", 1, 15, [] { return SaveData::GetMaxBoxThemeLevel(6); }, [](int v) { SaveData::SetMaxBoxThemeLevel(6, v); }},
        {"MachineLock20", 0, 2, [] { return SaveData::GetMachineLock(20); }, [](int v) { SaveData::SetMachineLock(20, v); }},
        {"MachinePartNumber16", 0, INT_MAX, [] { return SaveData::GetMachinePartNumber(16); }, [](int v) { SaveData::SetMachinePartNumber(16, v); }},
        {"EnterGameNum", 0, 2, [] { return SaveData::EnterGameNum(); }, [](int v) { SaveData::EnterGameNum(v); }},
        {"FreedomPKNumber", 0, INT_MAX, [] { return SaveData::FreedomPKNumber(); }, [](int v) { SaveData::FreedomPKNumber(v); }},
        {"FreedomAllTopicCount", 0, INT_MAX, [] { return SaveData::FreedomAllTopicCount(); }, [](int v) { SaveData::FreedomAllTopicCount(v); }},
        {"FreedomRightTopicCount", 0, INT_MAX, [] { return SaveData::FreedomRightTopicCount(); }, [](int v) { SaveData::FreedomRightTopicCount(v); }},
        {"FreedomAllAccuracy", 0, 100, [] { return SaveData::FreedomAllAccuracy(); }, [](int v) { SaveData::FreedomAllAccuracy(v); }},
        {"FreedomOnceAccuracy3", 0, 100, [] { return SaveData::GetFreedomOnceAccuracy(3); }, [](int v) { SaveData::SetFreedomOnceAccuracy(3, v); }},
        {"BasicRightTopicCount1", 0, INT_MAX, [] { return SaveData::GetBasicRightTopicCount(1); }, [](int v) { SaveData::SetBasicRightTopicCount(1, v); }},
        {"BasicAllTopicCount1", 0, INT_MAX, [] { return SaveData::GetBasicAllTopicCount(1); }, [](int v) { SaveData::SetBasicAllTopicCount(1, v); }},
        {"BasicDetailRightTopicCount1-5", 0, INT_MAX, [] { return SaveData::GetBasicDetailRightTopicCount("1-5"); }, [](int v) { SaveData::SetBasicDetailRightTopicCount("1-5", v); }},
        {"BasicDetailAllTopicCount1-5", 0, INT_MAX, [] { return SaveData::GetBasicDetailAllTopicCount("1-5"); }, [](int v) { SaveData::SetBasicDetailAllTopicCount("1-5", v); }},
        {"RateInterval", -3, INT_MAX, [] { return SaveData::RateInterval(); }, [](int v) { SaveData::RateInterval(v); }},
        {"CenterRateInterval", -7, INT_MAX, [] { return SaveData::CenterRateInterval(); }, [](int v) { SaveData::CenterRateInterval(v); }},
    };
    for (const auto& k : keys) {
        // Each key meets the same six values, whatever its range. For a range of 1 to 15 they read
        // as 1, 15, 1, 1, 7 and 15; for 0 to INT_MAX only the two negative ones change, both to 0.
        for (const int odd : {-1, INT_MAX, INT_MIN, 0, 7, 101}) {
            SCOPED_TRACE(k.key + " = " + std::to_string(odd));
            Prefs().SetInt(k.key, odd);
            const int read = k.get();
            EXPECT_GE(read, k.low);
            EXPECT_LE(read, k.high);
            // Stricter than the two bounds above: a value already in range must come back
            // unchanged, and one outside must land on the nearer end.
            EXPECT_EQ(read, std::clamp(odd, k.low, k.high));
            EXPECT_EQ(Prefs().GetInt(k.key), odd) << "a read leaves the store as it is";
            // The odd value is still in the store at this point, so this write shows its effect
            // only when the value is out of range and must be replaced. Writes of values in range
            // are proved in EachAccessorWritesItsOwnKey.
            k.set(odd);
            EXPECT_EQ(Prefs().GetInt(k.key), std::clamp(odd, k.low, k.high));
        }
        // Text where a number belongs reads as the lowest value of the range.
        Prefs().SetString(k.key, "seven");
        // Text counts as 0, which is then clamped: 1 for the three keys that start at 1, and 0 for
        // the rest, including RateInterval and CenterRateInterval, whose ranges reach below zero.
        EXPECT_EQ(k.get(), std::clamp(0, k.low, k.high)) << k.key;
    }
}

// An island, a car or a match outside its range names a key the game does
// not keep: nothing is read from it or stored under it.
TEST(SaveData, AnIndexOutOfRangeNeitherReadsNorWritesAKey) {
    test::TestEngine t;
    // Capturing starts before the first bad index, so that the error count at the end covers all
    // the loops.
    LogCapture log;
    // 0 and 7 are the neighbours of the valid range 1 to 6, where an off-by-one check would show;
    // the others lie further out.
    for (const int theme : {0, 7, -1, INT_MAX, INT_MIN}) {
        SaveData::SetMaxBoxThemeLevel(theme, 4);
        SaveData::SetAddMaxThemeLevel(theme, true);
        SaveData::SetBasicAllTopicCount(theme, 4);
        SaveData::SetBasicRightTopicCount(theme, 4);
        SaveData::SetBasicBoolIsPlay(theme, true);
        // The 4 and the true written above differ from the defaults, so getting the defaults back
        // shows that the writes were dropped.
        EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(theme), 1);
        EXPECT_FALSE(SaveData::GetAddMaxThemeLevel(theme));
        EXPECT_EQ(SaveData::GetBasicAllTopicCount(theme), 0);
        for (const char* base : {"MaxBoxThemeLevel", "AddMaxThemeLevel", "BasicAllTopicCount", "BasicRightTopicCount",
                                 "BasicBoolIsPlay"})
            EXPECT_FALSE(Prefs().HasKey(base + std::to_string(theme))) << base << theme;
    }
    // Cars run from 1 to 20, so 0 and 21 sit just outside at either end.
    for (const int car : {0, 21, -1}) {
        SaveData::SetMachineLock(car, 1);
        SaveData::SetMachinePartNumber(car, 3);
        EXPECT_FALSE(Prefs().HasKey("MachineLock" + std::to_string(car)));
        EXPECT_FALSE(Prefs().HasKey("MachinePartNumber" + std::to_string(car)));
    }
    // Only the lower end is tried for matches, which are numbered from 1.
    for (const int match : {0, -1, INT_MIN + 1}) {
        SaveData::SetFreedomOnceAccuracy(match, 50);
        EXPECT_FALSE(Prefs().HasKey("FreedomOnceAccuracy" + std::to_string(match)));
    }
    // A suffix is an island from 1 to 6, a dash and a battle level: 5, 10 or 15. So "1-7" is
    // refused although 7 is a valid box level, and "1-5x" is refused although it begins with a
    // valid suffix.
    for (const char* suffix : {"0-5", "7-5", "1-16", "1-0", "1--2", "x", "", "1-5x", "1-7", "2-20"}) {
        SaveData::SetBasicDetailAllTopicCount(suffix, 3);
        EXPECT_FALSE(Prefs().HasKey(std::string("BasicDetailAllTopicCount") + suffix)) << suffix;
    }
    // This asks for at least one error over the whole test, not one for each refused call.
    EXPECT_GT(log.ErrorCount(), 0) << "a caller that builds such a key is told";
}

// A negative count is first raised to 0, then the addition is made and the sum held between 0 and
// INT_MAX: INT_MIN + 5 gives 5, and 2 + -9 gives 0. The sum must not be formed in plain int,
// because INT_MAX + 1 overflows, which is undefined behaviour in C++.
TEST(SaveData, CountsSaturateAndNeverGoNegative) {
    const struct {
        int count, added, sum;
    } cases[] = {{3, 4, 7}, {INT_MAX, 1, INT_MAX}, {INT_MAX - 2, INT_MAX, INT_MAX}, {INT_MIN, 5, 5},
                 {-1, 0, 0}, {0, 0, 0}, {2, -9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SaveData::AddToCount(c.count, c.added), c.sum) << c.count << " + " << c.added;
}

// The box level plays a level that has a file (battles 5, 10 and 15 have
// none); the island battle plays a battle's level.
TEST(SaveData, TheChosenLevelIsHeldToALevelOfTheScenePlayingIt) {
    test::TestEngine t;
    const struct {
        // For each stored level, the level each scene plays. A battle level steps down by one for
        // the box (10 becomes 9), while the battle goes up to the next multiple of five (6 becomes
        // 10). Values out of range are clamped first: INT_MAX counts as 15, giving 14 and 15.
        int stored, box, battle;
    } cases[] = {{1, 1, 5}, {4, 4, 5}, {5, 4, 5}, {6, 6, 10}, {10, 9, 10}, {14, 14, 15}, {15, 14, 15},
                 {INT_MAX, 14, 15}, {INT_MIN, 1, 5}, {0, 1, 5}};
    for (const auto& c : cases) {
        Prefs().SetInt("BoxThemeLevel", c.stored);
        EXPECT_EQ(SaveData::BoxLevelToPlay(), c.box) << c.stored;
        EXPECT_EQ(SaveData::BattleLevelToPlay(), c.battle) << c.stored;
        EXPECT_FALSE(SaveData::IsBattleLevel(SaveData::BoxLevelToPlay()));
        EXPECT_TRUE(SaveData::IsBattleLevel(SaveData::BattleLevelToPlay()));
    }
}

TEST(SaveData, FlagsCountOnlyAnExactOne) {
    test::TestEngine t;
    for (const int stored : {2, -1, 0, 1}) {
        SCOPED_TRACE(stored);
        // Planted raw because the setters take a bool and store just 0 or 1. The values 2 and -1
        // matter most: a plain conversion to bool would take both as true.
        Prefs().SetInt("BasicBoolIsPlay3", stored);
        Prefs().SetInt("AddMaxThemeLevel3", stored);
        EXPECT_EQ(SaveData::GetBasicBoolIsPlay(3), stored == 1);
        EXPECT_EQ(SaveData::GetAddMaxThemeLevel(3), stored == 1);
    }
}

// The suffix and the kind of count both belong to the key. Writing the right count of "3-15"
// leaves its all count at 0, and writing the all count of "3-10" leaves its right count at 0.
TEST(SaveData, DetailKeysOfTwoLevelsAreSeparate) {
    test::TestEngine t;
    SaveData::SetBasicDetailAllTopicCount("3-10", 7);
    SaveData::SetBasicDetailAllTopicCount("3-5", 4);
    SaveData::SetBasicDetailRightTopicCount("3-15", 1);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-10"), 7);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-5"), 4);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-15"), 0);
    EXPECT_EQ(SaveData::GetBasicDetailRightTopicCount("3-10"), 0);
}

TEST(SaveData, ValuesSurviveReopeningTheStoreButMemoryFieldsAreNotStored) {
    std::filesystem::path dataDir;
    {
        test::TestEngine t;
        SaveData::SetMaxBoxThemeLevel(4, 9);
        SaveData::FreedomPlayerMachineName("machinecar_18");
        SaveData::battlePlayerCar = "machinecar_3";
        SaveData::PendingMachineName = "machinecar_4";
        SaveData::questionShapes.assign(5, {});
        // The file is written before each call returns: a second store on it sees the values.
        PreferenceStore second;
        // A second store on the same file, opened while the engine still runs, sees only what has
        // reached the file. Reading through Prefs() could not tell a written value from one merely
        // held in memory.
        ASSERT_TRUE(second.Open((t.dataDir() / "prefs.sqlite3").string()));
        EXPECT_EQ(second.GetInt("MaxBoxThemeLevel4"), 9);
        EXPECT_EQ(second.GetString("FreedomPlayerMachineName"), "machinecar_18");
        EXPECT_FALSE(second.HasKey("battlePlayerCar"));
        EXPECT_FALSE(second.HasKey("PendingMachineName"));
        EXPECT_FALSE(second.HasKey("questionShapes"));
    }
    // These are static fields that outlive the engine, so they are emptied by hand; otherwise
    // later tests in the same process would start with this test's car names and shapes.
    SaveData::battlePlayerCar.clear();
    SaveData::PendingMachineName.clear();
    SaveData::questionShapes.clear();
}

}  // namespace
}  // namespace dm
