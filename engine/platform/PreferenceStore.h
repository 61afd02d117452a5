#pragma once
// The game's key-value store for settings and progress: string keys holding an
// int, a float or a string, kept in an SQLite file.
//
// Every value lives in memory as well, so reads never touch the file and are
// cheap enough to do every frame. Every write is committed to the file before
// the call returns (one transaction per write, WAL journal, synchronous=NORMAL):
// it survives the game being killed right after the call. A power loss or an
// operating-system crash may still lose the last few writes; that is the price
// of not waiting for the disk on every write.
//
// Writes that belong together (a level's end and the map's walk, a battle's
// result) are made inside one `Group`: they reach the file in one transaction
// when the group ends, so a kill at any moment leaves all of them or none.
// Reads see every write at once, in a group or not. A group lasts for one
// call of the game's code, never across frames: what is written meanwhile
// would wait with it.
//
// An integer in the file that does not fit an int (written by another
// program, or a damaged file) reads as the nearest int, never wrapped.
//
// When the file cannot be opened or written (a full disk), the store logs one
// error and goes on from memory, so the game keeps working for the rest of the
// run. A failed write leaves the file as it was; the next write that succeeds
// stores everything memory holds.
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dm {

class PreferenceStore {
public:
    // A new store holds its values in memory only, until Open.
    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the file (and its folders) and loads its values,
    // replacing what the store held. Returns false, after logging an error,
    // when the file cannot be used; the store then works from memory.
    bool Open(const std::string& filePath);
    // Closes the file; the store becomes an empty in-memory store.
    void Close();

    // A missing key, or a key holding another kind of value, reads as def.
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int def = 0) const;
    // NaN is kept as NaN, in memory and in the file (SQLite stores it as NULL,
    // which reads back as NaN); infinities are kept as they are.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float def = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& def = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Nothing to do: every write is already in the file.
    void Save() {}

    // While a group lives, the store's writes wait and reach the file
    // together, in one transaction, when the outermost group ends.
    class Group {
    public:
        explicit Group(PreferenceStore& store = Shared()) : store_(store) { ++store_.groupDepth_; }
        ~Group() { store_.EndGroup(); }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        PreferenceStore& store_;
    };
    // True while a group is open.
    bool grouping() const { return groupDepth_ > 0; }

    // The game's store. An in-memory store until OpenShared.
    static PreferenceStore& Shared();
    // Closes the shared store and opens <dataDir>/prefs.sqlite3 in it.
    static void OpenShared(const std::string& dataDir);

private:
    // The index of each alternative is the kind written to the file.
    using Value = std::variant<int, float, std::string>;
    enum class Change { Put, Delete, DeleteAll };

    void Set(const std::string& key, Value value);
    void Persist(Change change, const std::string& key, const Value* value);
    void EndGroup();
    bool WriteGroup();
    void Report(bool ok);
    bool Write(Change change, const std::string& key, const Value* value);
    bool RewriteAll();
    // Ends an open transaction: commits it after `ok` work, else (or when the
    // commit fails) rolls it back. True when it was committed.
    bool Finish(bool ok);
    bool Prepare(const char* sql, sqlite3_stmt** stmt);
    bool Step(sqlite3_stmt* stmt);
    bool Exec(const char* sql);
    bool Load();
    void FailOpen();
    void CloseFile();

    std::unordered_map<std::string, Value> values_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Error of the last failed SQLite call.
    int errorCode_ = 0;
    std::string errorText_;
    // Set when a write failed: the file then lacks changes that memory holds,
    // so the next write rewrites the whole table from memory.
    bool behind_ = false;
    // The error code logged for the current run of failed writes (0 = none),
    // so a failure that persists is logged once, not on every write.
    int loggedFailure_ = 0;
    // Open groups, and the changes they hold back, in order.
    int groupDepth_ = 0;
    std::vector<std::pair<Change, std::string>> pending_;
};

}  // namespace dm
