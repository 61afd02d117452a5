/*
 * Keeps the player's progress in the shared preference store, applying a range on the way in and
 * again on the way out. An accessor that takes an index passes it through a check first
 * (ThemeFits, CarFits, MatchFits or DetailFits), then builds the key from a base name and that
 * index, then reads or writes through the small helpers at the top. Nothing is cached here, so
 * each getter asks the store again.
 */
#include "game/app/SaveData.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

namespace dm {
namespace {

constexpr int kPercent = 100;
// The highest state, not the number of states, which are 0, 1 and 2.
constexpr int kCarStates = 2;
constexpr int kPlayed = 2;

PreferenceStore& Store() { return PreferenceStore::Shared(); }

// The number follows the base directly: MachineLock and 12 give "MachineLock12". A changed base
// name would no longer find the values already stored.
std::string Indexed(const char* base, int index) { return base + std::to_string(index); }

// The fallback 0 is clamped too, so a range that starts at 1 reads 1 before anything is stored. An
// island stored as 9 reads 6, and the stored 9 stays until the next write.
int Read(const std::string& key, int low, int high) { return std::clamp(Store().GetInt(key, 0), low, high); }
void Write(const std::string& key, int value, int low, int high) { Store().SetInt(key, std::clamp(value, low, high)); }
int ReadCount(const std::string& key) { return Read(key, 0, INT_MAX); }
void WriteCount(const std::string& key, int value) { Write(key, value, 0, INT_MAX); }
// Compared with 1 rather than clamped: a stored 7 would clamp to 1 and read as set, but here it
// reads as not set.
bool ReadFlag(const std::string& key) { return Store().GetInt(key, 0) == 1; }
void WriteFlag(const std::string& key, bool flag) { Store().SetInt(key, flag ? 1 : 0); }

// An index outside its range names a key the game does not keep: it is
// neither read nor written.
bool Fits(const char* what, int index, int low, int high) {
    if (index >= low && index <= high) return true;
    Log::Errorf("progress: {} {} is outside {}..{}; nothing is read or stored for it", what, index, low, high);
    return false;
}
bool ThemeFits(int theme) { return Fits("island", theme, 1, SaveData::kThemeCount); }
bool CarFits(int car) { return Fits("car", car, 1, SaveData::kCarCount); }
bool MatchFits(int match) { return Fits("arena match", match, 1, INT_MAX); }

// "<theme>-<level>" with both in range.
bool DetailFits(const std::string& suffix) {
    const char* begin = suffix.data();
    const char* end = begin + suffix.size();
    int theme = 0;
    int level = 0;
    auto [dash, e1] = std::from_chars(begin, end, theme);
    // The end test must come before the dereference: for "3" parsing stops at the end, where there
    // is no character to look at. Empty text or a number too large for int already fails through
    // e1.
    bool ok = e1 == std::errc() && dash != end && *dash == '-';
    if (ok) {
        auto [rest, e2] = std::from_chars(dash + 1, end, level);
        // The test against end refuses trailing text, as in "3-10x". The lower bound on level is
        // needed because 0 % 5 is 0, so IsBattleLevel alone would accept level 0.
        ok = e2 == std::errc() && rest == end && theme >= 1 && theme <= SaveData::kThemeCount && level >= 1 &&
             level <= SaveData::kLevelsPerTheme && SaveData::IsBattleLevel(level);
    }
    if (!ok) Log::Errorf("progress: \"{}\" is not a battle level of the islands; nothing is read or stored", suffix);
    return ok;
}

}  // namespace

int SaveData::AddToCount(int count, int added) {
    // Summed in 64 bits, since an int sum could overflow before the clamp. A negative count
    // becomes 0 first: -5 plus 3 gives 3, while 2 plus -5 gives 0.
    const std::int64_t sum = static_cast<std::int64_t>(std::max(count, 0)) + added;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

int SaveData::AddToCounter(int counter, int added) {
    // The start value keeps its sign, unlike in AddToCount: -3 plus 1 gives -2. The rating floors
    // are applied by their setters, not here.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + added;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

int SaveData::BoxSceneTheme() { return Read("BoxSceneTheme", 1, kThemeCount); }
void SaveData::BoxSceneTheme(int value) { Write("BoxSceneTheme", value, 1, kThemeCount); }

int SaveData::BoxThemeLevel() { return Read("BoxThemeLevel", 1, kLevelsPerTheme); }
void SaveData::BoxThemeLevel(int value) { Write("BoxThemeLevel", value, 1, kLevelsPerTheme); }

int SaveData::BoxLevelToPlay() {
    const int level = BoxThemeLevel();
    return IsBattleLevel(level) ? level - 1 : level;
}

int SaveData::BattleLevelToPlay() {
    const int level = BoxThemeLevel();
    // Integer division rounds up to a multiple of 5: level 1 gives 5 / 5 * 5 = 5, level 6 gives 10
    // / 5 * 5 = 10, and 5 stays 5 because 9 / 5 is 1.
    return (level + 4) / 5 * 5;
}

int SaveData::GetMaxBoxThemeLevel(int theme) {
    if (!ThemeFits(theme)) return 1;
    return Read(Indexed("MaxBoxThemeLevel", theme), 1, kLevelsPerTheme);
}
void SaveData::SetMaxBoxThemeLevel(int theme, int value) {
    if (ThemeFits(theme)) Write(Indexed("MaxBoxThemeLevel", theme), value, 1, kLevelsPerTheme);
}

bool SaveData::GetAddMaxThemeLevel(int theme) {
    return ThemeFits(theme) && ReadFlag(Indexed("AddMaxThemeLevel", theme));
}
void SaveData::SetAddMaxThemeLevel(int theme, bool flag) {
    if (ThemeFits(theme)) WriteFlag(Indexed("AddMaxThemeLevel", theme), flag);
}

int SaveData::GetMachineLock(int car) {
    if (!CarFits(car)) return 0;
    return Read(Indexed("MachineLock", car), 0, kCarStates);
}
void SaveData::SetMachineLock(int car, int value) {
    if (CarFits(car)) Write(Indexed("MachineLock", car), value, 0, kCarStates);
}
void SaveData::GrantBaseMachines() {
    // A named object lives until the function returns, so it spans all the writes of the loop; an
    // unnamed temporary would be gone before the first one.
    PreferenceStore::Group together;
    for (int car = 1; car <= 14; ++car)
        if (GetMachineLock(car) < 1) SetMachineLock(car, 1);
}

int SaveData::GetMachinePartNumber(int car) {
    if (!CarFits(car)) return 0;
    return ReadCount(Indexed("MachinePartNumber", car));
}
void SaveData::SetMachinePartNumber(int car, int value) {
    if (CarFits(car)) WriteCount(Indexed("MachinePartNumber", car), value);
}

int SaveData::EnterGameNum() { return Read("EnterGameNum", 0, kPlayed); }
void SaveData::EnterGameNum(int value) { Write("EnterGameNum", value, 0, kPlayed); }

int SaveData::FreedomPKNumber() { return ReadCount("FreedomPKNumber"); }
void SaveData::FreedomPKNumber(int value) { WriteCount("FreedomPKNumber", value); }

// Text has no range, so the name goes in and out as it is.
std::string SaveData::FreedomPlayerMachineName() { return Store().GetString("FreedomPlayerMachineName", ""); }
void SaveData::FreedomPlayerMachineName(const std::string& value) { Store().SetString("FreedomPlayerMachineName", value); }

int SaveData::FreedomAllTopicCount() { return ReadCount("FreedomAllTopicCount"); }
void SaveData::FreedomAllTopicCount(int value) { WriteCount("FreedomAllTopicCount", value); }

int SaveData::FreedomRightTopicCount() { return ReadCount("FreedomRightTopicCount"); }
void SaveData::FreedomRightTopicCount(int value) { WriteCount("FreedomRightTopicCount", value); }

int SaveData::FreedomAllAccuracy() { return Read("FreedomAllAccuracy", 0, kPercent); }
void SaveData::FreedomAllAccuracy(int value) { Write("FreedomAllAccuracy", value, 0, kPercent); }

int SaveData::GetFreedomOnceAccuracy(int match) {
    // An unplayed match and one without a right answer read 0 as well, so the result alone does
    // not tell these cases apart.
    if (!MatchFits(match)) return 0;
    return Read(Indexed("FreedomOnceAccuracy", match), 0, kPercent);
}
void SaveData::SetFreedomOnceAccuracy(int match, int value) {
    if (MatchFits(match)) Write(Indexed("FreedomOnceAccuracy", match), value, 0, kPercent);
}

int SaveData::GetBasicRightTopicCount(int theme) {
    return ThemeFits(theme) ? ReadCount(Indexed("BasicRightTopicCount", theme)) : 0;
}
void SaveData::SetBasicRightTopicCount(int theme, int value) {
    if (ThemeFits(theme)) WriteCount(Indexed("BasicRightTopicCount", theme), value);
}

int SaveData::GetBasicAllTopicCount(int theme) {
    return ThemeFits(theme) ? ReadCount(Indexed("BasicAllTopicCount", theme)) : 0;
}
void SaveData::SetBasicAllTopicCount(int theme, int value) {
    if (ThemeFits(theme)) WriteCount(Indexed("BasicAllTopicCount", theme), value);
}

int SaveData::GetBasicDetailRightTopicCount(const std::string& suffix) {
    return DetailFits(suffix) ? ReadCount("BasicDetailRightTopicCount" + suffix) : 0;
}
void SaveData::SetBasicDetailRightTopicCount(const std::string& suffix, int value) {
    if (DetailFits(suffix)) WriteCount("BasicDetailRightTopicCount" + suffix, value);
}

int SaveData::GetBasicDetailAllTopicCount(const std::string& suffix) {
    return DetailFits(suffix) ? ReadCount("BasicDetailAllTopicCount" + suffix) : 0;
}
void SaveData::SetBasicDetailAllTopicCount(const std::string& suffix, int value) {
    if (DetailFits(suffix)) WriteCount("BasicDetailAllTopicCount" + suffix, value);
}

bool SaveData::GetBasicBoolIsPlay(int theme) { return ThemeFits(theme) && ReadFlag(Indexed("BasicBoolIsPlay", theme)); }
void SaveData::SetBasicBoolIsPlay(int theme, bool flag) {
    if (ThemeFits(theme)) WriteFlag(Indexed("BasicBoolIsPlay", theme), flag);
}

// This range reaches below 0, so a key never stored reads 0, not the floor. Writing -10 stores -3.
int SaveData::RateInterval() { return Read("RateInterval", kRateIntervalFloor, INT_MAX); }
void SaveData::RateInterval(int value) { Write("RateInterval", value, kRateIntervalFloor, INT_MAX); }
int SaveData::CenterRateInterval() { return Read("CenterRateInterval", kCenterRateIntervalFloor, INT_MAX); }
void SaveData::CenterRateInterval(int value) { Write("CenterRateInterval", value, kCenterRateIntervalFloor, INT_MAX); }

}  // namespace dm
