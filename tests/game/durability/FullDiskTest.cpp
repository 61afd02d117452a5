// A full disk: the progress store on a small filesystem of its own (a tmpfs
// the test mounts, where the machine lets it) that is then filled. The game
// plays on, says once that progress cannot be saved, never damages the file
// nor what it held before, and stores everything once there is room again.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxLevelController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace dm {
namespace {

namespace fs = std::filesystem;

// A 1 MB tmpfs mounted on a fresh folder, unmounted when it goes.
class SmallDisk {
public:
    SmallDisk() : dir_(test::MakeTempDir("dinomath-small-disk")) {
        if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const fs::path& dir() const { return dir_; }

    // Writes a file until the filesystem has no room left; true when it filled.
    bool Fill() {
        const int fd = open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(4096, 'x');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i) {
            const ssize_t n = write(fd, block.data(), block.size());
            full = n < static_cast<ssize_t>(block.size()) && (n >= 0 || errno == ENOSPC);
            if (n < 0 && errno != ENOSPC) break;
        }
        // The last bytes, one at a time, down to the last free one.
        while (full && write(fd, block.data(), 1) == 1) {
        }
        close(fd);
        return full;
    }
    void Free() {
        std::error_code ec;
        fs::remove(dir_ / "filler", ec);
    }

private:
    fs::path dir_;
    bool mounted_ = false;
    std::string why_;
};

// The rows of the store's file, read by a connection of its own, and the
// file's integrity check.
struct FileView {
    std::map<std::string, std::string> rows;
    std::string integrity;
};

FileView ReadFile(const fs::path& file) {
    FileView view;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        view.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return view;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, coalesce(ival, sval) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* key = sqlite3_column_text(stmt, 0);
            const auto* value = sqlite3_column_text(stmt, 1);
            view.rows[key ? reinterpret_cast<const char*>(key) : ""] =
                value ? reinterpret_cast<const char*>(value) : "NULL";
        }
    }
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* line = sqlite3_column_text(stmt, 0);
            view.integrity += line ? reinterpret_cast<const char*>(line) : "NULL";
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return view;
}

int Errors(const LogCapture& log, std::string* first) {
    for (const LogEntry& e : log.Entries())
        if (e.level == LogLevel::Error && first->empty()) *first = e.message;
    return log.ErrorCount();
}

TEST(Durability, AFullDiskKeepsThePlayGoingSaysSoOnceAndDamagesNothing) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small filesystem of its own can be mounted here (" << disk.why()
                     << "); mounting a tmpfs needs root";
    test::TestEngine t;
    RenderSystem::Ensure();
    PreferenceStore::OpenShared(disk.dir().string());
    const fs::path file = disk.dir() / "prefs.sqlite3";

    // Progress from before the disk filled up.
    SaveData::EnterGameNum(2);
    SaveData::FreedomPKNumber(3);
    SaveData::FreedomPlayerMachineName("machinecar_15");
    SaveData::SetMachineLock(15, 2);
    SaveData::SetMaxBoxThemeLevel(1, 4);
    SaveData::BoxSceneTheme(1);
    SaveData::BoxThemeLevel(4);
    const FileView before = ReadFile(file);
    ASSERT_EQ(before.integrity, "ok");
    ASSERT_EQ(before.rows.at("MaxBoxThemeLevel1"), "4");

    ASSERT_TRUE(disk.Fill()) << "the small filesystem did not fill";
    LogCapture log;
    // The garage grants and unveils the base cars, one write each; then the
    // first island's level 4 is won and the map walks on to level 6.
    t->scenes().LoadScene("carport");
    t.Seconds(7.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "carport");
    EXPECT_EQ(SaveData::GetMachineLock(14), 2) << "the garage stopped unveiling";
    t->scenes().LoadScene("boxlevel_1");
    t.Seconds(3.0);
    BoxLevelController* level = FindObjectOfType<BoxLevelController>();
    ASSERT_NE(level, nullptr);
    level->questionIndex = BoxLevelController::kQuestionCount;
    level->StartRoutine(level->AdvanceQuestion());
    t.Seconds(2.0);
    t->scenes().LoadScene("selectlevel");
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectlevel");
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(1), 6) << "the map did not walk on";

    std::string first;
    EXPECT_EQ(Errors(log, &first), 1) << "the game should say once that progress cannot be saved";
    EXPECT_NE(first.find("cannot be saved"), std::string::npos) << first;
    const FileView during = ReadFile(file);
    EXPECT_EQ(during.integrity, "ok");
    for (const auto& [key, value] : before.rows) {
        // What play changed may or may not have found room; the rest is as it was.
        if (key.starts_with("MachineLock") || key.ends_with("ThemeLevel1")) continue;
        EXPECT_EQ(during.rows.count(key) ? during.rows.at(key) : "missing", value) << key;
    }

    // Room again: the next write stores everything play changed meanwhile.
    disk.Free();
    SaveData::RateInterval(1);
    FileView after = ReadFile(file);
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.rows["MachineLock14"], "2");
    EXPECT_EQ(after.rows["MaxBoxThemeLevel1"], "6");
    EXPECT_EQ(after.rows["FreedomPKNumber"], "3");
    EXPECT_EQ(after.rows["RateInterval"], "1");
    EXPECT_EQ(log.ErrorCount(), 1);
    PreferenceStore::Shared().Close();
}

// The game started when the disk is already full: SQLite cannot open the
// file for writing, yet the run shows the progress it holds, says once that
// it cannot be saved, plays, and leaves the file as it was.
TEST(Durability, AGameStartedOnAFullDiskShowsItsProgressAndLeavesTheFileAlone) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small filesystem of its own can be mounted here (" << disk.why()
                     << "); mounting a tmpfs needs root";
    const fs::path file = disk.dir() / "prefs.sqlite3";
    {
        PreferenceStore earlier;
        ASSERT_TRUE(earlier.Open(file.string()));
        earlier.SetInt("EnterGameNum", 2);
        earlier.SetInt("MaxBoxThemeLevel1", 4);
        earlier.SetInt("AddMaxThemeLevel1", 1);
        earlier.SetInt("BoxSceneTheme", 1);
        earlier.SetInt("BoxThemeLevel", 4);
    }
    const FileView before = ReadFile(file);
    ASSERT_EQ(before.integrity, "ok");
    ASSERT_TRUE(disk.Fill()) << "the small filesystem did not fill";

    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    PreferenceStore::OpenShared(disk.dir().string());
    EXPECT_EQ(SaveData::EnterGameNum(), 2);
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(1), 4);
    // The map walks on from the level won, in memory.
    t->scenes().LoadScene("selectlevel");
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectlevel");
    EXPECT_EQ(SaveData::GetMaxBoxThemeLevel(1), 6);
    std::string first;
    EXPECT_EQ(Errors(log, &first), 1) << "the game should say once that progress cannot be saved";
    EXPECT_NE(first.find("cannot be saved"), std::string::npos) << first;
    PreferenceStore::Shared().Close();

    disk.Free();
    const FileView after = ReadFile(file);
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.rows, before.rows);
}

}  // namespace
}  // namespace dm
