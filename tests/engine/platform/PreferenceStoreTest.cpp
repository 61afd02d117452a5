/*
 * Drives a key-value store backed by an SQLite file through what can go wrong between a write and
 * the next start of the program. A typical test writes through one store, lets it close, and reads
 * through a second one on the same path, so the answers come from the file and not from memory.
 * Others kill a forked child, hold SQLite's write lock from a second connection, or plant rows
 * with raw SQL. A LogCapture counts the errors, as a failure is expected to be logged once while
 * the values stay readable in memory.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dm {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its contents.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string. If it fails, path stays empty, which SetUp turns into a failure and the
        // destructor takes as nothing to remove.
        std::string pattern = (fs::temp_directory_path() / "dinomath-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a path outside
    // its own folder.
    void SetUp() override { ASSERT_FALSE(dir.path.empty()) << "cannot make a temporary folder"; }

    TempDir dir;
    // Built from dir.path, so dir has to be declared before it: members are initialised in the
    // order of declaration.
    std::string file = (dir.path / "prefs.sqlite3").string();
};

TEST_F(PreferenceStoreTest, EachKindSurvivesReopening) {
    const float inf = std::numeric_limits<float>::infinity();
    // The length is given because the constructor taking only a char pointer would stop at the NUL
    // and keep just "a".
    const std::string withNul("a\0b", 3);
    LogCapture log;
    {
        // This store is destroyed at the end of the block, before the second one opens the same
        // file.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("int.max", INT_MAX);
        store.SetInt("int.min", INT_MIN);
        store.SetFloat("float", 0.1f);
        store.SetFloat("inf", inf);
        store.SetFloat("-inf", -inf);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // \xC3\xA9 is é in UTF-8. The escape ends there because the following l is no hex digit.
        store.SetString("text", "h\xC3\xA9llo, dino");
        store.SetString("empty", "");
        store.SetString("nul", withNul);
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", 2);
        store.SetInt("kind changed", 1);
        store.SetString("kind changed", "now text");
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("int.max"), INT_MAX);
    EXPECT_EQ(store.GetInt("int.min"), INT_MIN);
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_EQ(store.GetFloat("inf"), inf);
    EXPECT_EQ(store.GetFloat("-inf"), -inf);
    // NaN is unequal to itself, so EXPECT_EQ could not pass. The default of 1.0f would show up
    // here if the value had been lost on its way through SQLite, which stores a bound NaN as NULL.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_EQ(store.GetString("text"), "h\xC3\xA9llo, dino");
    EXPECT_TRUE(store.HasKey("empty"));
    // The default differs from the stored value, so an empty string that is present is told apart
    // from a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_EQ(store.GetString("kind changed"), "now text");
    // Writing text under this key replaced the integer: asking for an int finds the wrong kind and
    // gives -5, not the old 1.
    EXPECT_EQ(store.GetInt("kind changed", -5), -5);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsReadAsTheDefault) {
    PreferenceStore store;  // never opened: memory only
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "def"), "def");

    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "12");
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
    // Nothing is converted between kinds. The int 3 read as a float gives the default 9.0f and not
    // 3.0f, and the string "12" read as an int gives 9 and not 12.
    EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetFloat("s", 9.0f), 9.0f);
    // The reads of the wrong kind above must leave the stored value untouched.
    EXPECT_EQ(store.GetInt("i"), 3);
}

TEST_F(PreferenceStoreTest, DeletionsLast) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        store.DeleteKey("a");
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // The write after DeleteAll comes in the same session, so the clearing must reach the file
        // before it: "after" survives the reopening while "b" and "c" do not.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("after", 4);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(PreferenceStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    // Fork comes before the parent opens a store, because an SQLite connection must not be carried
    // into a child process. Each process opens its own.
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        PreferenceStore store;
        // _exit ends the child on the spot. Returning instead would go on running the tests in a
        // second process and delete the folder that the parent still uses.
        if (!store.Open(file)) _exit(1);
        store.SetInt("level", 42);
        store.SetString("name", "Rex");
        // SIGKILL cannot be caught, so neither Close nor a destructor runs. What the parent finds
        // was put in the file by the Set calls themselves.
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Tells the intended kill apart from the child's own exit codes, 1 for a failed Open and 2 for
    // a kill that did not work.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("level"), 42);
    EXPECT_EQ(store.GetString("name"), "Rex");
}

// A child process writes a group of values and is killed: before the group
// ends nothing of it is in the file, after it everything is; reads inside
// the group see each write at once.
TEST_F(PreferenceStoreTest, AGroupReachesTheFileWholeOrNotAtAll) {
    for (const bool killInside : {true, false}) {
        SCOPED_TRACE(killInside ? "killed inside the group" : "killed after the group");
        // Both rounds use the same path, so the second must not see the first one's values. A
        // killed process can leave SQLite's -wal and -shm side files behind, and they belong to
        // the old database. Removing a file that does not exist is no error.
        fs::remove(file);
        fs::remove(file + "-wal");
        fs::remove(file + "-shm");
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            PreferenceStore store;
            if (!store.Open(file)) _exit(1);
            // Written outside the group, so it is in the file in both rounds. The deletion inside
            // the group is what may or may not follow it.
            store.SetInt("before", 1);
            {
                PreferenceStore::Group group(store);
                store.SetInt("level", 2);
                {
                    // The end of the inner group must not commit: if it did, "car" would be in the
                    // file even when the child is killed inside the outer one.
                    PreferenceStore::Group inner(store);
                    store.SetString("car", "machinecar_15");
                }
                store.DeleteKey("before");
                if (store.GetInt("level") != 2 || !store.grouping()) _exit(3);
                if (killInside) kill(getpid(), SIGKILL);
            }
            // The outer group has ended here but the store has not been destroyed, so the commit
            // must have come from the end of the group.
            kill(getpid(), SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        // Killed inside, the deletion is lost with the group and the 1 is still there. Killed
        // after it, the key is gone and GetInt gives its default, 0.
        EXPECT_EQ(store.GetInt("before"), killInside ? 1 : 0);
        EXPECT_EQ(store.HasKey("level"), !killInside);
        EXPECT_EQ(store.GetString("car"), killInside ? "" : "machinecar_15");
    }
}

// A group whose commit fails keeps its values in memory and writes them,
// whole, with the next write that can reach the file.
TEST_F(PreferenceStoreTest, AGroupThatCannotBeWrittenReachesTheFileLater) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write, so the store's
    // commit fails for as long as this transaction is open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    {
        PreferenceStore::Group group(store);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
    }
    // Two values were set but one commit failed, hence a single error.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetInt("c", 3);
    // Closing and opening again drops the values held in memory, so the checks below read the
    // file.
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetInt("c"), 3);
}

// Integers that another program (or a damaged file) left in the store read
// as the nearest int, never wrapped; text where a number belongs reads as
// SQLite reads it.
TEST_F(PreferenceStoreTest, IntegersBeyondAnIntAreHeldToItsRange) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        // This session leaves a file with a prefs table for the raw INSERT below to fill.
        store.SetInt("seed", 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The rows are read back with GetInt below. 4294967296 is 2 to the 32nd: cut to 32 bits it
    // would read as 0, held to the range it reads as INT_MAX.
    const char* sql =
        "INSERT OR REPLACE INTO prefs(key, kind, ival) VALUES"
        "('big', 0, 4294967296), ('huge', 0, 9223372036854775807), ('low', 0, -4294967296),"
        "('max', 0, 2147483647), ('min', 0, -2147483648), ('text', 0, 'seven'), ('null', 0, NULL)";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("big"), INT_MAX);
    EXPECT_EQ(store.GetInt("huge"), INT_MAX);
    EXPECT_EQ(store.GetInt("low"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    // The key exists as an integer, so the default 5 does not apply. SQLite converts text without
    // leading digits to 0, and NULL to 0 as well.
    EXPECT_EQ(store.GetInt("text", 5), 0);
    EXPECT_EQ(store.GetInt("null", 5), 0);
}

TEST_F(PreferenceStoreTest, UnusableFileLogsOneErrorAndWorksFromMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // returns the path to open
        const char* reason;                                 // part of SQLite's message
        bool failsForRoot;                                  // root ignores permission bits
    };
    const std::vector<Case> cases = {
        {"parent is a regular file",
         [](const fs::path& d) {
             // The temporary stream is closed at the end of this statement, so the file is
             // complete before the path is returned.
             std::ofstream(d / "file") << "x";
             return d / "file" / "prefs.sqlite3";
         },
         "unable to open", true},
        {"path is a folder",
         [](const fs::path& d) {
             fs::create_directories(d / "prefs.sqlite3");
             return d / "prefs.sqlite3";
         },
         "unable to open", true},
        {"file is not a database",
         [](const fs::path& d) {
             std::ofstream out(d / "garbage.sqlite3", std::ios::binary);
             // The first byte is 3, the next 10, then 17, so the file does not begin with the
             // "SQLite format 3" header that SQLite looks for.
             for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 7 + 3));
             return d / "garbage.sqlite3";
         },
         "not a database", true},
        {"folder without write permission",
         [](const fs::path& d) {
             fs::create_directories(d / "locked");
             // Read and execute let the folder be listed and entered, but without write permission
             // no file can be created in it.
             fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return d / "locked" / "prefs.sqlite3";
         },
         "unable to open", false},
        {"read-only file",
         [](const fs::path& d) {
             {
                 // The writer has to be closed before the permissions change, so that a complete
                 // database with one value in it is what becomes read-only.
                 PreferenceStore writer;
                 writer.Open((d / "ro.sqlite3").string());
                 writer.SetInt("kept", 5);
             }
             fs::permissions(d / "ro.sqlite3", fs::perms::owner_read | fs::perms::group_read);
             return d / "ro.sqlite3";
         },
         "readonly database", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (geteuid() == 0 && !c.failsForRoot) continue;
        TempDir caseDir;
        ASSERT_FALSE(caseDir.path.empty());
        fs::path path = c.make(caseDir.path);
        // Stays empty when the path is a folder or does not exist, and the comparison at the end
        // is then skipped.
        std::string before = fs::is_regular_file(path) ? ReadAll(path) : "";

        LogCapture log;
        PreferenceStore store;
        EXPECT_FALSE(store.Open(path.string()));
        // Fatal because the message two lines down reads the last log entry, which has to exist.
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Entries().back().message;

        store.SetInt("score", 10);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "Rex");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetInt("score"), 10);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_EQ(store.GetString("name"), "Rex");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(log.ErrorCount(), 1) << "writes in memory must not log again";
        if (!before.empty()) {
            EXPECT_EQ(ReadAll(path), before) << "the file must be left as it was";
        }

        std::error_code ec;  // let the folder be removed again
        // Only one case makes this folder; in the others the error lands in ec and is ignored. It
        // runs before caseDir is destroyed at the end of the round.
        fs::permissions(caseDir.path / "locked", fs::perms::owner_all, ec);
    }
}

TEST_F(PreferenceStoreTest, FailedWritesLogOnceAndReachTheFileLater) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // Written while the file is free, so the deletion below has a row in the file to remove.
    store.SetInt("before", 1);

    // Another connection holding the write lock makes every write fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store.SetInt("during", 2);
    store.SetString("during text", "x");
    // A deletion has to be remembered like a write. If it were dropped, "before" would come back
    // from the file on reopening.
    store.DeleteKey("before");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    EXPECT_EQ(store.GetInt("during"), 2);
    EXPECT_FALSE(store.HasKey("before"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetInt("after", 3);
    EXPECT_EQ(log.ErrorCount(), 1);
    store.Close();

    // The changes made while the file was locked reached it with the next write.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("during"), 2);
    EXPECT_EQ(store.GetString("during text"), "x");
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "'", "\"", "it's", "'; DROP TABLE prefs; --", "\"); DELETE FROM prefs; --", "key = ?1", "%_*", "",
    };
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("plain", 7);
        for (const std::string& key : keys) store.SetString(key, key + "' OR 1=1; --");
        // No such key was stored, so nothing may go. Pasted into a statement between quotes, it
        // would read key = '' OR 1=1 and match every row, "plain" included.
        store.DeleteKey("' OR 1=1; --");
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("plain"), 7);
    for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), key + "' OR 1=1; --") << key;
}

TEST_F(PreferenceStoreTest, SharedStoreIsInMemoryUntilOpenShared) {
    PreferenceStore& shared = PreferenceStore::Shared();
    EXPECT_EQ(&shared, &PreferenceStore::Shared());
    shared.SetInt("memory", 1);
    EXPECT_EQ(shared.GetInt("memory"), 1);

    // Neither folder exists yet, so OpenShared has to create both levels. It takes a folder and
    // puts prefs.sqlite3 in it.
    fs::path first = dir.path / "nested" / "data";
    PreferenceStore::OpenShared(first.string());
    EXPECT_TRUE(fs::is_regular_file(first / "prefs.sqlite3"));
    EXPECT_FALSE(shared.HasKey("memory")) << "opening starts from the file's values";
    shared.SetInt("level", 3);

    PreferenceStore::OpenShared((dir.path / "second").string());
    EXPECT_FALSE(shared.HasKey("level"));
    shared.SetInt("level", 9);

    PreferenceStore::OpenShared(first.string());
    // 3 and not 9: the value set while the second folder was open went to that folder's file
    // alone.
    EXPECT_EQ(shared.GetInt("level"), 3);
    // The shared store outlives this test, so it lets go of the file before the fixture removes
    // the folder.
    shared.Close();
}

}  // namespace
}  // namespace dm
