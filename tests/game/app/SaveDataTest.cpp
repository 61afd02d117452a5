// The progress store: every key under its exact name, the read clamps of the
// chosen island and levels, flags that count only an exact 1, and the fields
// that stay in memory.
#include "engine/platform/PreferenceStore.h"
#include "game/app/SaveData.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dm {
namespace {

PreferenceStore& Prefs() { return PreferenceStore::Shared(); }

TEST(SaveData, FreshInstallReadsTheDefaults) {
    test::TestEngine t;
    EXPECT_EQ(SaveData::BoxSceneTheme(), 1);
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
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

TEST(SaveData, EachAccessorWritesItsOwnKey) {
    test::TestEngine t;
    // setter, the key it must write, the value written, the getter.
    const struct {
        std::function<void(int)> set;
        std::string key;
        std::function<int()> get;
    } cases[] = {
        {[](int v) { SaveData::BoxSceneTheme(v); }, "BoxSceneTheme", [] { return SaveData::BoxSceneTheme(); }},
        {[](int v) { SaveData::BoxThemeLevel(v); }, "BoxThemeLevel", [] { return SaveData::BoxThemeLevel(); }},
        {[](int v) { SaveData::SetMaxBoxThemeLevel(3, v); }, "MaxBoxThemeLevel3", [] { return SaveData::GetMaxBoxThemeLevel(3); }},
        {[](int v) { SaveData::SetMachineLock(20, v); }, "MachineLock20", [] { return SaveData::GetMachineLock(20); }},
        {[](int v) { SaveData::SetMachinePartNumber(17, v); }, "MachinePartNumber17", [] { return SaveData::GetMachinePartNumber(17); }},
        {[](int v) { SaveData::EnterGameNum(v); }, "EnterGameNum", [] { return SaveData::EnterGameNum(); }},
        {[](int v) { SaveData::FreedomPKNumber(v); }, "FreedomPKNumber", [] { return SaveData::FreedomPKNumber(); }},
        {[](int v) { SaveData::FreedomAllTopicCount(v); }, "FreedomAllTopicCount", [] { return SaveData::FreedomAllTopicCount(); }},
        {[](int v) { SaveData::FreedomRightTopicCount(v); }, "FreedomRightTopicCount", [] { return SaveData::FreedomRightTopicCount(); }},
        {[](int v) { SaveData::FreedomAllAccuracy(v); }, "FreedomAllAccuracy", [] { return SaveData::FreedomAllAccuracy(); }},
        {[](int v) { SaveData::SetFreedomOnceAccuracy(12, v); }, "FreedomOnceAccuracy12", [] { return SaveData::GetFreedomOnceAccuracy(12); }},
        {[](int v) { SaveData::SetBasicRightTopicCount(4, v); }, "BasicRightTopicCount4", [] { return SaveData::GetBasicRightTopicCount(4); }},
        {[](int v) { SaveData::SetBasicAllTopicCount(4, v); }, "BasicAllTopicCount4", [] { return SaveData::GetBasicAllTopicCount(4); }},
        {[](int v) { SaveData::SetBasicDetailRightTopicCount("3-10", v); }, "BasicDetailRightTopicCount3-10", [] { return SaveData::GetBasicDetailRightTopicCount("3-10"); }},
        {[](int v) { SaveData::SetBasicDetailAllTopicCount("3-10", v); }, "BasicDetailAllTopicCount3-10", [] { return SaveData::GetBasicDetailAllTopicCount("3-10"); }},
    };
    int value = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(value);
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
    EXPECT_EQ(Prefs().GetInt("AddMaxThemeLevel2", -1), 0);
    EXPECT_EQ(Prefs().GetInt("BasicBoolIsPlay5", -1), 0);

    // None of these keys belongs to the store.
    for (const char* key : {"FirstRun", "CenterRateInterval", "RateInterval"}) EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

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
    // The setters store unclamped values.
    SaveData::BoxSceneTheme(42);
    EXPECT_EQ(Prefs().GetInt("BoxSceneTheme"), 42);
    EXPECT_EQ(SaveData::BoxSceneTheme(), 6);
    // A value of another kind under the key reads as missing, then clamps.
    Prefs().SetString("BoxThemeLevel", "7");
    EXPECT_EQ(SaveData::BoxThemeLevel(), 1);
}

TEST(SaveData, FlagsCountOnlyAnExactOne) {
    test::TestEngine t;
    for (const int stored : {2, -1, 0, 1}) {
        SCOPED_TRACE(stored);
        Prefs().SetInt("BasicBoolIsPlay3", stored);
        Prefs().SetInt("AddMaxThemeLevel3", stored);
        EXPECT_EQ(SaveData::GetBasicBoolIsPlay(3), stored == 1);
        EXPECT_EQ(SaveData::GetAddMaxThemeLevel(3), stored == 1);
    }
}

TEST(SaveData, DetailKeysOfTwoLevelsAreSeparate) {
    test::TestEngine t;
    SaveData::SetBasicDetailAllTopicCount("3-10", 7);
    SaveData::SetBasicDetailAllTopicCount("3-5", 4);
    SaveData::SetBasicDetailRightTopicCount("3-1", 1);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-10"), 7);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-5"), 4);
    EXPECT_EQ(SaveData::GetBasicDetailAllTopicCount("3-1"), 0);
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
        ASSERT_TRUE(second.Open((t.dataDir() / "prefs.sqlite3").string()));
        EXPECT_EQ(second.GetInt("MaxBoxThemeLevel4"), 9);
        EXPECT_EQ(second.GetString("FreedomPlayerMachineName"), "machinecar_18");
        EXPECT_FALSE(second.HasKey("battlePlayerCar"));
        EXPECT_FALSE(second.HasKey("PendingMachineName"));
        EXPECT_FALSE(second.HasKey("questionShapes"));
    }
    SaveData::battlePlayerCar.clear();
    SaveData::PendingMachineName.clear();
    SaveData::questionShapes.clear();
}

}  // namespace
}  // namespace dm
