#pragma once
// The player's progress and learning statistics, kept in the preference store
// between runs. Every key is read and written through one accessor here and
// nowhere else. Whatever the store holds (a value from an old build, another
// program, a damaged file), every read is taken into its meaningful range
// here, before the game uses it: islands 1..6, levels 1..15, car states 0..2,
// percentages 0..100, counts and totals 0..INT_MAX. Every setter holds its
// value to the same range, so nothing out of range is written back, and an
// index outside its range (an island, a car, a match) neither reads nor
// writes a key: it logs an error and reads as the default.
//
// Writes that belong to one moment of play (a level's end and the map's walk,
// a battle's result, a match's end) are made inside one
// `PreferenceStore::Group` by their callers, so a kill keeps all or none.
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
    static constexpr int kCarCount = 20;

    // Levels 5, 10 and 15 of an island are its battles; the others are box levels.
    static constexpr bool IsBattleLevel(int level) { return level % 5 == 0; }
    // A count plus what a match added: never negative, held at INT_MAX.
    static int AddToCount(int count, int added);
    // A counter that may be negative plus `added`, held to the int range.
    static int AddToCounter(int counter, int added);

    // The chosen island, 1..6.
    static int BoxSceneTheme();
    static void BoxSceneTheme(int value);
    // The chosen level of the island, 1..15.
    static int BoxThemeLevel();
    static void BoxThemeLevel(int value);
    // The chosen level as the box level scene plays it: a battle's level
    // reads as the box level before it (its file exists).
    static int BoxLevelToPlay();
    // The chosen level as an island battle plays it: a box level reads as
    // the battle after it (5, 10 or 15).
    static int BattleLevelToPlay();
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

    // 0 never played, 1 tutorial finished, 2 a level entered; a larger stored
    // value reads 2 (played), never 0.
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
    // Percentage of right answers of arena match m (from 1; the match count
    // holds the last).
    static int GetFreedomOnceAccuracy(int match);
    static void SetFreedomOnceAccuracy(int match, int value);

    // The island battles, per island.
    static int GetBasicRightTopicCount(int theme);
    static void SetBasicRightTopicCount(int theme, int value);
    static int GetBasicAllTopicCount(int theme);
    static void SetBasicAllTopicCount(int theme, int value);
    // Per battle level; the suffix is "<theme>-<level>", built by the caller
    // (BoxLevelQuiz::LevelKey). A suffix that is not an island 1..6 and a
    // battle level (5, 10, 15) is refused.
    static int GetBasicDetailRightTopicCount(const std::string& suffix);
    static void SetBasicDetailRightTopicCount(const std::string& suffix, int value);
    static int GetBasicDetailAllTopicCount(const std::string& suffix);
    static void SetBasicDetailAllTopicCount(const std::string& suffix, int value);
    // A new island-battle result waits for the report; set only when the stored value is exactly 1.
    static bool GetBasicBoolIsPlay(int theme);
    static void SetBasicBoolIsPlay(int theme, bool flag);

    // The starts counted by the two rating prompts ("RateInterval",
    // "CenterRateInterval"). An answer to a prompt sets its counter below 0
    // (so that it stays away for a few starts), never below these floors.
    static constexpr int kRateIntervalFloor = -3;
    static constexpr int kCenterRateIntervalFloor = -7;
    static int RateInterval();
    static void RateInterval(int value);
    static int CenterRateInterval();
    static void CenterRateInterval(int value);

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
