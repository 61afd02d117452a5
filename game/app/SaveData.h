#pragma once
// The player's progress and learning statistics, kept in the preference store
// between runs. Every key is read and written through one accessor here and
// nowhere else. Reads of the chosen island, the chosen level and the highest
// opened level are clamped into their ranges, whatever the store holds; every
// setter stores its value unchanged.
//
// A getter and its setter share a name: `BoxSceneTheme()` reads,
// `BoxSceneTheme(v)` writes.
//
// Three fields pass choices from one scene to the next within a run and are
// never stored.
#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace dm {

class SaveData : public Behaviour {
public:
    // Everything is class-wide; no instance is needed.
    static constexpr int kThemeCount = 6;
    static constexpr int kLevelsPerTheme = 15;

    // The chosen island, 1..6.
    static int BoxSceneTheme();
    static void BoxSceneTheme(int value);
    // The chosen level of the island, 1..15.
    static int BoxThemeLevel();
    static void BoxThemeLevel(int value);
    // The highest opened level of an island, 1..15.
    static int GetMaxBoxThemeLevel(int theme);
    static void SetMaxBoxThemeLevel(int theme, int value);
    // Set only when the stored value is exactly 1.
    static bool GetAddMaxThemeLevel(int theme);
    static void SetAddMaxThemeLevel(int theme, bool flag);

    // Machine car n (1..20): 0 locked, 1 earned, 2 unlocked and shown.
    static int GetMachineLock(int car);
    static void SetMachineLock(int car, int value);
    // The fourteen base cars are earned from the start: a lock below 1 of
    // cars 1 to 14 becomes 1 (their unveiling due); higher values stay.
    static void GrantBaseMachines();
    static int GetMachinePartNumber(int car);
    static void SetMachinePartNumber(int car, int value);

    // 0 never played, 1 tutorial finished, 2 a level entered.
    static int EnterGameNum();
    static void EnterGameNum(int value);

    // The free arena.
    static int FreedomPKNumber();
    static void FreedomPKNumber(int value);
    static std::string FreedomPlayerMachineName();
    static void FreedomPlayerMachineName(const std::string& value);
    static int FreedomAllTopicCount();
    static void FreedomAllTopicCount(int value);
    static int FreedomRightTopicCount();
    static void FreedomRightTopicCount(int value);
    static int FreedomAllAccuracy();
    static void FreedomAllAccuracy(int value);
    // Percentage of right answers of arena match m (from 1).
    static int GetFreedomOnceAccuracy(int match);
    static void SetFreedomOnceAccuracy(int match, int value);

    // The island battles, per island.
    static int GetBasicRightTopicCount(int theme);
    static void SetBasicRightTopicCount(int theme, int value);
    static int GetBasicAllTopicCount(int theme);
    static void SetBasicAllTopicCount(int theme, int value);
    // Per battle level; the suffix is "<theme>-<level>", built by the caller.
    static int GetBasicDetailRightTopicCount(const std::string& suffix);
    static void SetBasicDetailRightTopicCount(const std::string& suffix, int value);
    static int GetBasicDetailAllTopicCount(const std::string& suffix);
    static void SetBasicDetailAllTopicCount(const std::string& suffix, int value);
    // A new island-battle result waits for the report; set only when the stored value is exactly 1.
    static bool GetBasicBoolIsPlay(int theme);
    static void SetBasicBoolIsPlay(int theme, bool flag);

    // In memory only. The shapes of the number blocks of the current box
    // level, one entry per question, each a block's cell positions.
    static inline std::vector<std::vector<glm::vec2>> questionShapes;
    // The player's machine car for the next island battle.
    static inline std::string battlePlayerCar;
    // The same car under the name the island map and the battle use.
    static inline std::string& IslandBattleCarName = battlePlayerCar;
    // A one-shot machine car choice ("machinecar_<n>") that the garage hands
    // to the vehicle choice screen; that screen reads it once and clears it.
    static inline std::string PendingMachineName;
    // Empties the in-memory fields above, as a fresh run has them.
    static void ForgetSession() {
        questionShapes.clear();
        battlePlayerCar.clear();
        PendingMachineName.clear();
    }
};

}  // namespace dm
