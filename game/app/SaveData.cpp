#include "game/app/SaveData.h"

#include "engine/platform/PreferenceStore.h"

#include <algorithm>

namespace dm {
namespace {

PreferenceStore& Store() { return PreferenceStore::Shared(); }

std::string Indexed(const char* base, int index) { return base + std::to_string(index); }

int ReadInt(const std::string& key) { return Store().GetInt(key, 0); }
void WriteInt(const std::string& key, int value) { Store().SetInt(key, value); }
bool ReadFlag(const std::string& key) { return Store().GetInt(key, 0) == 1; }
void WriteFlag(const std::string& key, bool flag) { Store().SetInt(key, flag ? 1 : 0); }

}  // namespace

int SaveData::BoxSceneTheme() { return std::clamp(ReadInt("BoxSceneTheme"), 1, kThemeCount); }
void SaveData::BoxSceneTheme(int value) { WriteInt("BoxSceneTheme", value); }

int SaveData::BoxThemeLevel() { return std::clamp(ReadInt("BoxThemeLevel"), 1, kLevelsPerTheme); }
void SaveData::BoxThemeLevel(int value) { WriteInt("BoxThemeLevel", value); }

int SaveData::GetMaxBoxThemeLevel(int theme) {
    return std::clamp(ReadInt(Indexed("MaxBoxThemeLevel", theme)), 1, kLevelsPerTheme);
}
void SaveData::SetMaxBoxThemeLevel(int theme, int value) { WriteInt(Indexed("MaxBoxThemeLevel", theme), value); }

bool SaveData::GetAddMaxThemeLevel(int theme) { return ReadFlag(Indexed("AddMaxThemeLevel", theme)); }
void SaveData::SetAddMaxThemeLevel(int theme, bool flag) { WriteFlag(Indexed("AddMaxThemeLevel", theme), flag); }

int SaveData::GetMachineLock(int car) { return ReadInt(Indexed("MachineLock", car)); }
void SaveData::SetMachineLock(int car, int value) { WriteInt(Indexed("MachineLock", car), value); }
void SaveData::GrantBaseMachines() {
    for (int car = 1; car <= 14; ++car)
        if (GetMachineLock(car) < 1) SetMachineLock(car, 1);
}

int SaveData::GetMachinePartNumber(int car) { return ReadInt(Indexed("MachinePartNumber", car)); }
void SaveData::SetMachinePartNumber(int car, int value) { WriteInt(Indexed("MachinePartNumber", car), value); }

int SaveData::EnterGameNum() { return ReadInt("EnterGameNum"); }
void SaveData::EnterGameNum(int value) { WriteInt("EnterGameNum", value); }

int SaveData::FreedomPKNumber() { return ReadInt("FreedomPKNumber"); }
void SaveData::FreedomPKNumber(int value) { WriteInt("FreedomPKNumber", value); }

std::string SaveData::FreedomPlayerMachineName() { return Store().GetString("FreedomPlayerMachineName", ""); }
void SaveData::FreedomPlayerMachineName(const std::string& value) { Store().SetString("FreedomPlayerMachineName", value); }

int SaveData::FreedomAllTopicCount() { return ReadInt("FreedomAllTopicCount"); }
void SaveData::FreedomAllTopicCount(int value) { WriteInt("FreedomAllTopicCount", value); }

int SaveData::FreedomRightTopicCount() { return ReadInt("FreedomRightTopicCount"); }
void SaveData::FreedomRightTopicCount(int value) { WriteInt("FreedomRightTopicCount", value); }

int SaveData::FreedomAllAccuracy() { return ReadInt("FreedomAllAccuracy"); }
void SaveData::FreedomAllAccuracy(int value) { WriteInt("FreedomAllAccuracy", value); }

int SaveData::GetFreedomOnceAccuracy(int match) { return ReadInt(Indexed("FreedomOnceAccuracy", match)); }
void SaveData::SetFreedomOnceAccuracy(int match, int value) { WriteInt(Indexed("FreedomOnceAccuracy", match), value); }

int SaveData::GetBasicRightTopicCount(int theme) { return ReadInt(Indexed("BasicRightTopicCount", theme)); }
void SaveData::SetBasicRightTopicCount(int theme, int value) { WriteInt(Indexed("BasicRightTopicCount", theme), value); }

int SaveData::GetBasicAllTopicCount(int theme) { return ReadInt(Indexed("BasicAllTopicCount", theme)); }
void SaveData::SetBasicAllTopicCount(int theme, int value) { WriteInt(Indexed("BasicAllTopicCount", theme), value); }

int SaveData::GetBasicDetailRightTopicCount(const std::string& suffix) {
    return ReadInt("BasicDetailRightTopicCount" + suffix);
}
void SaveData::SetBasicDetailRightTopicCount(const std::string& suffix, int value) {
    WriteInt("BasicDetailRightTopicCount" + suffix, value);
}

int SaveData::GetBasicDetailAllTopicCount(const std::string& suffix) {
    return ReadInt("BasicDetailAllTopicCount" + suffix);
}
void SaveData::SetBasicDetailAllTopicCount(const std::string& suffix, int value) {
    WriteInt("BasicDetailAllTopicCount" + suffix, value);
}

bool SaveData::GetBasicBoolIsPlay(int theme) { return ReadFlag(Indexed("BasicBoolIsPlay", theme)); }
void SaveData::SetBasicBoolIsPlay(int theme, bool flag) { WriteFlag(Indexed("BasicBoolIsPlay", theme), flag); }

}  // namespace dm
