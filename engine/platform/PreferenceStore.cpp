/*
 * Keeps preferences in a map in memory and mirrors changes to an SQLite file. Getters read only
 * the map; setters and deletes change the map first, then go through Persist, which writes at once
 * or, inside a group, holds the change back until the outermost EndGroup. Report tracks whether
 * the file has fallen behind the map; if it has, the next write replaces the file's whole content.
 * When the file cannot be used, db_ stays null and the store carries on in memory.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace dm {
namespace {

// Each row fills only the value column that its kind names, and the others stay NULL. The primary
// key is what lets a put replace the earlier row of the same key.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)";

// Keys and strings may hold any bytes, NUL included, so read them by length.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    // SQLite returns null for an empty value as well as for NULL, and both become an empty string.
    if (!bytes) return {};
    return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// An integer the file holds that does not fit an int is held to its range.
int ColumnInt(sqlite3_stmt* stmt, int column) {
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    // A stored 3000000000 reads as 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

PreferenceStore::~PreferenceStore() { CloseFile(); }

bool PreferenceStore::Open(const std::string& filePath) {
    Close();
    path_ = filePath;

    // A failure here shows again, with a clearer message, when SQLite opens the file.
    std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    int rc = sqlite3_open_v2(filePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        errorCode_ = rc;
        // SQLite usually hands back a handle even when opening fails, and that handle has the
        // fuller message. It is null when no memory could be had for it, so the general text for
        // the code is used then.
        errorText_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        FailOpen();
        return false;
    }
    // SQLite only reads the file on the first statement: a file that is not a
    // database fails here.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(kSchema)) {
        FailOpen();
        return false;
    }
    const char* putSql = "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)";
    const char* deleteSql = "DELETE FROM prefs WHERE key = ?1";
    const char* deleteAllSql = "DELETE FROM prefs";
    if (!Prepare(putSql, &put_) || !Prepare(deleteSql, &delete_) || !Prepare(deleteAllSql, &deleteAll_) || !Load()) {
        FailOpen();
        return false;
    }
    // A write-protected file opens read-only. Its values are worth showing,
    // but no change would last, so say so now and keep them in memory.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        errorCode_ = SQLITE_READONLY;
        errorText_ = sqlite3_errstr(SQLITE_READONLY);
        // FailOpen clears the map, so the loaded values are moved out around it and put back
        // afterwards.
        auto loaded = std::move(values_);
        FailOpen();
        values_ = std::move(loaded);
        return false;
    }
    return true;
}

// Logs the reason, closes the file and drops values from a load that broke off halfway. With db_
// null from here on, Persist returns early and later changes live in memory only.
void PreferenceStore::FailOpen() {
    std::string reason = errorText_;
    if (db_) {
        // The system's error has to be asked for while the handle is still open.
        int err = sqlite3_system_errno(db_);
        if (err != 0) reason += fmt::format(" ({})", std::strerror(err));
    }
    Log::Errorf("Preferences: cannot use '{}': {}; progress and settings cannot be saved this run and are kept in "
                "memory",
                path_, reason);
    CloseFile();
    values_.clear();
}

void PreferenceStore::Close() {
    CloseFile();
    values_.clear();
    path_.clear();
}

// Leaves the values alone, so that FailOpen and Close decide what happens to them. Fields are
// reset to null and zero, so calling it twice does no harm and a later Open starts with no failure
// on record.
void PreferenceStore::CloseFile() {
    for (sqlite3_stmt** stmt : {&put_, &delete_, &deleteAll_}) {
        // Statements are finalized before their connection is closed; finalizing a null one does
        // nothing, which covers an Open that stopped early.
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    behind_ = false;
    loggedFailure_ = 0;
    pending_.clear();
}

bool PreferenceStore::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    errorCode_ = sqlite3_extended_errcode(db_);
    errorText_ = message ? message : sqlite3_errstr(rc);
    // SQLite allocated the message, so it is copied above and released with SQLite's own function.
    sqlite3_free(message);
    return false;
}

bool PreferenceStore::Prepare(const char* sql, sqlite3_stmt** stmt) {
    if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
    errorCode_ = sqlite3_extended_errcode(db_);
    errorText_ = sqlite3_errmsg(db_);
    return false;
}

// Runs a prepared statement that returns no rows and makes it ready for reuse. The error is copied
// before the reset, while it still belongs to this step.
bool PreferenceStore::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        errorCode_ = sqlite3_extended_errcode(db_);
        errorText_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(stmt);
    // Unbinding sets the parameters back to NULL. Otherwise an int put after a string would carry
    // the old text along, and the statement would keep pointers into strings that may be gone.
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool PreferenceStore::Load() {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, kind, ival, fval, sval FROM prefs", &select)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnString(select, 0);
        switch (sqlite3_column_int(select, 1)) {
            case 0: values_[key] = ColumnInt(select, 2); break;
            case 1:
                values_[key] = sqlite3_column_type(select, 3) == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(sqlite3_column_double(select, 3));
                break;
            case 2: values_[key] = ColumnString(select, 4); break;
            default: break;  // a kind this build does not know: leave it alone
        }
    }
    // The loop also ends on an error, so only SQLITE_DONE means that every row was read.
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        errorCode_ = sqlite3_extended_errcode(db_);
        errorText_ = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(select);
    return ok;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto [it, inserted] = values_.insert_or_assign(key, std::move(value));
    // The pointer leads into the map, so the value is written from there without another copy.
    Persist(Change::Put, key, &it->second);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// Values are not converted between types: after SetInt("a", 1), GetString("a", "x") gives "x",
// although HasKey("a") is true. GetFloat and GetString work the same way.
int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Sent on even when the map had no such key, because the file may hold a row that Load skipped
    // for its unknown kind.
    Persist(Change::Delete, key, nullptr);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    Persist(Change::DeleteAll, {}, nullptr);
}

void PreferenceStore::Persist(Change change, const std::string& key, const Value* value) {
    if (!db_) return;
    if (groupDepth_ > 0) {
        // Only the key is held back. WriteGroup looks its value up at the end, so two puts of one
        // key both write the latest value.
        pending_.emplace_back(change, key);
        return;
    }
    // After a failed write the file may lack earlier changes, so writing this one alone would not
    // bring it level with the map.
    Report(behind_ ? RewriteAll() : Write(change, key, value));
}

void PreferenceStore::EndGroup() {
    // Groups nest: at depth 2 this drops to 1 and returns, and only the outermost end writes.
    if (--groupDepth_ > 0 || pending_.empty()) return;
    if (!db_) {
        pending_.clear();
        return;
    }
    // The map already has the held-back changes, so a full rewrite covers them too.
    Report(behind_ ? RewriteAll() : WriteGroup());
    pending_.clear();
}

// The held-back changes in one transaction; a key put and then deleted
// within the group is deleted, as memory has it.
bool PreferenceStore::WriteGroup() {
    // Takes the write lock at the start, so a locked file fails here, before anything is changed
    // and with nothing to roll back.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [change, key] = *it;
        if (change == Change::Put) {
            auto found = values_.find(key);
            // Changes are replayed in order, so a DeleteAll between two puts wipes the first and
            // keeps the second, as in the map.
            ok = found != values_.end() ? Write(Change::Put, key, &found->second) : Write(Change::Delete, key, nullptr);
        } else {
            ok = Write(change, key, nullptr);
        }
    }
    return Finish(ok);
}

bool PreferenceStore::Finish(bool ok) {
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // Keep the error that made the transaction fail, not the rollback's.
        int code = errorCode_;
        std::string text = errorText_;
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Exec("ROLLBACK");
        errorCode_ = code;
        errorText_ = std::move(text);
    }
    return ok;
}

void PreferenceStore::Report(bool ok) {
    if (ok) {
        behind_ = false;
        loggedFailure_ = 0;
        return;
    }
    behind_ = true;
    // The same error is logged once, not on each change. A different code is logged again, and a
    // success resets the record, so a failure that returns is reported anew.
    if (errorCode_ != loggedFailure_) {
        loggedFailure_ = errorCode_;
        Log::Errorf("Preferences: cannot write '{}': {}; progress and settings cannot be saved until a write "
                    "succeeds, and are kept in memory meanwhile",
                    path_, errorText_);
    }
}

bool PreferenceStore::Write(Change change, const std::string& key, const Value* value) {
    switch (change) {
        case Change::Put: {
            // SQLITE_STATIC makes SQLite use these bytes in place, which holds because Step runs
            // and unbinds within this call.
            sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // The variant's index is the kind stored in the file, so the order of its types is
            // part of the file format: Load reads 0 as int, 1 as float and 2 as string.
            sqlite3_bind_int(put_, 2, static_cast<int>(value->index()));
            if (auto* i = std::get_if<int>(value)) sqlite3_bind_int(put_, 3, *i);
            // SQLite turns NaN into NULL, which Load reads back as NaN.
            if (auto* f = std::get_if<float>(value)) sqlite3_bind_double(put_, 4, static_cast<double>(*f));
            if (auto* s = std::get_if<std::string>(value))
                sqlite3_bind_text(put_, 5, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            return Step(put_);
        }
        case Change::Delete:
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            return Step(delete_);
        case Change::DeleteAll: return Step(deleteAll_);
    }
    return false;
}

// Replaces all rows with the map's content in one transaction, so a failure partway leaves the
// file's earlier content in place.
bool PreferenceStore::RewriteAll() {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Step(deleteAll_);
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = Write(Change::Put, it->first, &it->second);
    return Finish(ok);
}

PreferenceStore& PreferenceStore::Shared() {
    static PreferenceStore store;
    return store;
}

void PreferenceStore::OpenShared(const std::string& dataDir) {
    // The result of Open is not passed on: if opening fails, it has been logged and the shared
    // store works from memory.
    Shared().Open((std::filesystem::path(dataDir) / "prefs.sqlite3").string());
}

}  // namespace dm
