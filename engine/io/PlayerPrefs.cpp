/*
 * Keeps preferences in memory and mirrors them to a SQLite table. Setters change `values`, which
 * the getters read, and queue the same change in `pending`; SaveLocked writes that queue in one
 * transaction. Opening a store checks it, loads it whole and, on damage, builds a new file from
 * the backup plus the rows that can still be read. The state sits in one Store behind one
 * non-recursive mutex: public methods lock it, and functions ending in Locked expect it to be
 * held, so calling a public method from inside them would deadlock.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/io/Files.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace engine {
namespace {

using Value = std::variant<std::monostate, int, float, std::string>;  // monostate: deleted

struct Store {
    // Null while no store is open; SaveLocked and CloseLocked test this before they touch SQLite.
    sqlite3* db = nullptr;
    std::filesystem::path file;
    std::map<std::string, Value> values;   // committed and pending
    std::map<std::string, Value> pending;  // to be written by Save
    // Set by DeleteAll: the next save empties the table before it writes `pending`.
    bool wipeAll = false;
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

Store& S() {
    static Store store;
    return store;
}

// Runs SQL whose rows are not needed. `code` gets the result on success too, so a chain of calls
// leaves the first failure in it.
bool Exec(sqlite3* db, const char* sql, int* code = nullptr) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (code) *code = rc;
    if (rc != SQLITE_OK) {
        spdlog::error("Preference store: {}", err ? err : sqlite3_errstr(rc));
        // SQLite allocates the message, so it must be released with sqlite3_free; null is
        // accepted.
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
// 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A sound database answers with the single row "ok"; otherwise the rows describe the problems
// found.
bool QuickCheck(sqlite3* db, int* code) {
    sqlite3_stmt* st = nullptr;
    *code = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
    if (*code != SQLITE_OK) return false;
    bool ok = false;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        ok = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
        // The step itself succeeded, so the damage has to be turned into an error code here for
        // Classify to see it.
        if (!ok) rc = SQLITE_CORRUPT;
    }
    *code = ok ? SQLITE_OK : rc;
    sqlite3_finalize(st);
    return ok;
}

// How a store file that can't be used as it is gets handled.
enum class Fault { None, Corrupt, Foreign, Unreachable };

// Decides what Open does next: Corrupt and Foreign lead to a new store, while Unreachable leaves
// the file alone. SQLITE_BUSY, for example, is Unreachable, so a store locked by another process
// is not replaced.
Fault Classify(int rc) {
    if (rc == SQLITE_OK) return Fault::None;
    if (IsCorruption(rc)) return Fault::Corrupt;
    // A database of another program (or another table layout) reads as a
    // logic error; busy, locked, unreadable or missing folders do not.
    return (rc & 0xff) == SQLITE_ERROR ? Fault::Foreign : Fault::Unreachable;
}

// NOFOLLOW makes the open fail on a symbolic link, which also covers one that RefuseLinks could
// not move.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;

// The "prefs" table has the store's own columns.
bool HasOwnLayout(sqlite3* db, int* code) {
    sqlite3_stmt* st = nullptr;
    *code = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &st, nullptr);
    if (*code != SQLITE_OK) return false;
    // Columns are matched by name alone; their types and order are not compared, and extra columns
    // are accepted.
    std::map<std::string, bool> wanted{{"key", false}, {"kind", false}, {"ival", false}, {"fval", false},
                                       {"sval", false}};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Column 1 of a table_info row is the column's name.
        const unsigned char* name = sqlite3_column_text(st, 1);
        if (!name) continue;
        auto it = wanted.find(reinterpret_cast<const char*>(name));
        if (it != wanted.end()) it->second = true;
    }
    sqlite3_finalize(st);
    *code = rc == SQLITE_DONE ? SQLITE_OK : rc;
    if (*code != SQLITE_OK) return false;
    for (const auto& [name, found] : wanted) {
        // The query succeeded, so the code is set by hand: SQLITE_ERROR is what Classify reads as
        // Foreign.
        if (!found) {
            *code = SQLITE_ERROR;
            return false;
        }
    }
    return true;
}

// Opens the store file; *code holds the failing SQLite result.
bool OpenDb(const std::filesystem::path& file, sqlite3** out, int* code) {
    sqlite3* db = nullptr;
    *code = sqlite3_open_v2(file.c_str(), &db, kOpenFlags, nullptr);
    // SQLite can hand back a handle even when opening fails, and it must still be closed; closing
    // null does nothing.
    if (*code != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Waits up to five seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    // The chain stops at the first failure, leaving its code in *code. The layout check comes
    // after CREATE TABLE, so a new file passes, while an existing "prefs" table with other columns
    // is left unchanged by the CREATE and is then refused.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", code) || !Exec(db, "PRAGMA synchronous=FULL;", code) ||
        !QuickCheck(db, code) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
              " ival INTEGER, fval REAL, sval TEXT);",
              code) ||
        !HasOwnLayout(db, code)) {
        sqlite3_close(db);
        return false;
    }
    *out = db;
    return true;
}

// Adds the rows `st` yields (key, kind, ival, fval, sval) that are not in
// `values` yet; the step result that ended the scan.
int ReadRows(sqlite3_stmt* st, std::map<std::string, Value>& values) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        // SQLite allows NULL in a TEXT primary key, so such a row is skipped.
        if (!k) continue;
        // The byte count is passed along so that a key with an embedded zero byte is not cut
        // short.
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        // The first value read for a key wins, which lets Salvage run several scans into one map.
        if (values.count(key)) continue;
        // `kind` names the column that holds the value: 1 is ival, 2 is fval and anything else is
        // read as text, with NULL becoming an empty string. SaveLocked must write the same
        // numbers.
        switch (sqlite3_column_int(st, 1)) {
            case 1:
                values[key] = sqlite3_column_int(st, 2);
                break;
            case 2:
                values[key] = static_cast<float>(sqlite3_column_double(st, 3));
                break;
            default: {
                const unsigned char* t = sqlite3_column_text(st, 4);
                values[key] = t ? std::string(reinterpret_cast<const char*>(t),
                                              static_cast<size_t>(sqlite3_column_bytes(st, 4)))
                                : std::string();
            }
        }
    }
    return rc;
}

constexpr const char* kSelectAll = "SELECT key, kind, ival, fval, sval FROM prefs";

// Returns SQLITE_DONE after a full scan. On an error the rows read before it stay in `values`,
// which Salvage relies on.
int Scan(sqlite3* db, const std::string& sql, std::map<std::string, Value>& values) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = ReadRows(st, values);
    sqlite3_finalize(st);
    return rc;
}

// Turns SQLITE_DONE into SQLITE_OK, since Classify would take DONE for an unreachable store.
bool LoadAll(sqlite3* db, std::map<std::string, Value>& values, int* code) {
    *code = Scan(db, std::string(kSelectAll) + ";", values);
    if (*code == SQLITE_DONE) *code = SQLITE_OK;
    return *code == SQLITE_OK;
}

// Every row a damaged store still gives up: a scan from each end of the
// table (each stops at the first damaged page), then a look-up of each key
// the key index still lists.
std::map<std::string, Value> Salvage(const std::filesystem::path& file) {
    std::map<std::string, Value> values;
    sqlite3* db = nullptr;
    // Read-only and without CREATE: a missing backup gives an empty map instead of a new empty
    // file.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return values;
    }
    // Lets a truncated file (shorter than its header says) be read at all.
    Exec(db, "PRAGMA writable_schema=ON;");
    // The scan results are ignored on purpose, as a scan that stops early has still added its
    // rows.
    Scan(db, std::string(kSelectAll) + " ORDER BY rowid;", values);
    Scan(db, std::string(kSelectAll) + " ORDER BY rowid DESC;", values);
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* one = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key;", -1, &keys, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, (std::string(kSelectAll) + " WHERE key = ?;").c_str(), -1, &one, nullptr) ==
            SQLITE_OK) {
        // The keys are collected first, so a failure while walking the index still leaves the ones
        // already listed to look up.
        std::vector<std::string> listed;
        while (sqlite3_step(keys) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(keys, 0);
            if (k) listed.emplace_back(reinterpret_cast<const char*>(k),
                                       static_cast<size_t>(sqlite3_column_bytes(keys, 0)));
        }
        for (const auto& key : listed) {
            if (values.count(key)) continue;
            // A statement must be reset before it can be bound and stepped again.
            sqlite3_reset(one);
            sqlite3_bind_text(one, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            ReadRows(one, values);
        }
    }
    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has some.
    sqlite3_finalize(keys);
    sqlite3_finalize(one);
    sqlite3_close(db);
    return values;
}

// Moves the store (file or folder) and its write-ahead log aside under a
// name no earlier copy has; the folder's shared-memory index is dropped.
void MoveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path aside = files::UniqueSibling(file, ".corrupt");
    // The log follows under the matching name: if the store becomes "p.corrupt", its log becomes
    // "p.corrupt-wal", where SQLite looks for it when that copy is opened.
    fs::rename(file, aside, ec);
    if (ec) {
        spdlog::error("Preference store {} can't be moved aside: {}", file.string(), ec.message());
        // When the rename fails, a file is deleted to make room for the new store, but a folder
        // stays.
        if (!fs::is_directory(fs::symlink_status(file, ec))) fs::remove(file, ec);
    } else {
        spdlog::warn("Preference store kept as {}", aside.string());
        const fs::path wal = file.string() + "-wal";
        if (fs::is_regular_file(fs::symlink_status(wal, ec))) fs::rename(wal, aside.string() + "-wal", ec);
    }
    // A log left here would sit beside the new store under the name SQLite expects for its own.
    fs::remove(file.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
    return file.string() + ".bak";
}

// Copies the open store, as it is committed, to its backup: written beside it under a
// temporary name and then renamed, so a backup is always whole.
void WriteBackup(sqlite3* db, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path backup = BackupOf(file), temp = backup.string() + ".tmp";
    std::error_code ec;
    // A temporary file left by an interrupted backup would otherwise be opened as the target.
    fs::remove(temp, ec);
    sqlite3* out = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &out, kOpenFlags, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* copy = sqlite3_backup_init(out, "main", db, "main");
        // A step of -1 copies all pages in one call.
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        // Finish comes first in the condition so that it runs, and frees the copy, even after a
        // failed step.
        ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
        // A plain database file: it is read again without its side files.
        ok = ok && Exec(out, "PRAGMA journal_mode=DELETE;");
    }
    // Closed before the rename, so SQLite has let go of the file when it takes the backup's name.
    sqlite3_close(out);
    if (ok) fs::rename(temp, backup, ec);
    if (!ok || ec) {
        spdlog::warn("Preference store {}: backup not written", file.string());
        fs::remove(temp, ec);
    }
}

// The store and its side files are never reached through a link: a link
// in the store's place is moved aside (its target untouched), links in the
// side files' places are removed.
void RefuseLinks(const std::filesystem::path& file) {
    // Runs before the store is opened, since SQLite derives these side file names from the store's
    // path and opens them itself.
    std::error_code ec;
    if (files::IsLink(file)) {
        const auto aside = files::UniqueSibling(file, ".link");
        std::filesystem::rename(file, aside, ec);
        spdlog::error("Preference store {} is a link; not followed, moved aside as {}; starting a new store",
                      file.string(), aside.string());
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path p = file.string() + side;
        if (files::IsLink(p)) {
            spdlog::error("Preference store side file {} is a link; removed, not followed", p.string());
            std::filesystem::remove(p, ec);
        }
    }
}

void Set(const std::string& key, Value v) {
    std::lock_guard lock(Mutex());
    // `values` takes a copy first because the next line moves `v` away.
    S().values[key] = v;
    S().pending[key] = std::move(v);
}

template <class T>
std::optional<T> Get(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    // No conversion between types: after SetInt("x", 3), GetFloat("x", 1) gives 1.
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return std::nullopt;
}

// Writes the queued changes; the caller holds the mutex. Either the whole queue is committed or it
// stays queued for the next attempt.
bool SaveLocked() {
    Store& s = S();
    if (!s.db) return false;
    if (s.pending.empty() && !s.wipeAll) return true;
    // IMMEDIATE takes the write lock now, so a busy database is reported here and not halfway
    // through the writes.
    if (!Exec(s.db, "BEGIN IMMEDIATE;")) return false;
    // The wipe comes before the queue: DeleteAll followed by SetInt("a", 1) must leave one row,
    // not none.
    bool ok = !s.wipeAll || Exec(s.db, "DELETE FROM prefs;");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(s.db,
                            "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?,?,?,?,?);",
                            -1, &put, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const auto& [key, v] = *it;
        // monostate marks a deleted key, which needs the DELETE statement; other values replace
        // the row.
        sqlite3_stmt* st = std::holds_alternative<std::monostate>(v) ? del : put;
        sqlite3_reset(st);
        // A reset keeps old bindings. Without this, an integer row written after a text row would
        // also carry that text in sval.
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(st, 2, 1);
            sqlite3_bind_int(st, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(st, 2, 2);
            sqlite3_bind_double(st, 4, *f);
        } else if (auto* t = std::get_if<std::string>(&v)) {
            sqlite3_bind_int(st, 2, 3);
            sqlite3_bind_text(st, 5, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok || !Exec(s.db, "COMMIT;")) {
        Exec(s.db, "ROLLBACK;");
        spdlog::error("Preference store: save failed: {}", sqlite3_errmsg(s.db));
        return false;
    }
    // Cleared only after the commit, so the failure paths above keep the changes.
    s.pending.clear();
    s.wipeAll = false;
    return true;
}

void CloseLocked() {
    if (!S().db) return;
    // The backup needs the open handle and a saved store; when the save fails, the previous backup
    // stays in place.
    if (SaveLocked()) WriteBackup(S().db, S().file);
    sqlite3_close(S().db);
    // Resets db to null, so a second close, such as the one at exit, does nothing.
    S() = Store{};
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    std::lock_guard lock(Mutex());
    // Saves and closes the previous store first, which also makes reopening the same path read the
    // latest values.
    CloseLocked();
    RefuseLinks(file);
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    int code = SQLITE_OK;
    std::error_code ec;
    // symlink_status looks at the path itself, so a link to a folder does not count as a folder.
    const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(file, ec));
    bool ok = !folder && OpenDb(file, &db, &code) && LoadAll(db, values, &code);
    std::map<std::string, Value> salvaged;
    if (!ok) {
        // Non-null only when OpenDb succeeded and LoadAll failed; OpenDb closes its own handle on
        // failure.
        if (db) sqlite3_close(db);
        db = nullptr;
        const Fault fault = folder ? Fault::Foreign : Classify(code);
        if (fault == Fault::Unreachable) {
            spdlog::error("Preference store {} can't be opened: {}", file.string(), sqlite3_errstr(code));
            return false;
        }
        // A foreign store gives up nothing unless it has the store's own rows after all.
        if (!folder) salvaged = Salvage(file);
        // The backup of the last good store (made at every open and close) comes back
        // whole; rows still readable fill in only keys it lacks, as a row on a page the
        // damage cut can read back with part of its text gone.
        const std::size_t readable = salvaged.size();
        std::map<std::string, Value> backup = Salvage(BackupOf(file));
        // merge moves over only the keys the backup lacks: backup {a=1} and readable {a=9, b=2}
        // give {a=1, b=2}.
        backup.merge(salvaged);
        salvaged = std::move(backup);
        if (fault == Fault::Corrupt) {
            spdlog::error("Preference store {} is corrupt ({}); {} entries kept in a new store ({} "
                          "readable in it)",
                          file.string(), sqlite3_errstr(code), salvaged.size(), readable);
        } else {
            spdlog::error("Preference store {} is not this game's store ({}); {} entries kept in a new "
                          "store ({} readable in it)",
                          file.string(), folder ? "a folder" : sqlite3_errstr(code), salvaged.size(),
                          readable);
        }
        // Must follow Salvage, which reads the damaged file at its original path.
        MoveAside(file);
        // A load that failed partway may have left rows here.
        values.clear();
        if (!OpenDb(file, &db, &code)) {
            spdlog::error("Preference store {} can't be started: {}", file.string(), sqlite3_errstr(code));
            return false;
        }
    }
    // Skipped for a rebuilt store, so the backup it was restored from survives until a close has
    // saved the new one.
    if (ok) WriteBackup(db, file);
    S().db = db;
    S().file = file;
    S().values = std::move(values);
    // The kept rows are queued as well as shown, so if the save below fails a later one writes
    // them.
    for (auto& [key, v] : salvaged) {
        S().values[key] = v;
        S().pending[key] = std::move(v);
    }
    if (!S().pending.empty() && !SaveLocked())
        spdlog::error("Preference store {}: the kept entries could not be written yet", file.string());
    // Guarded by the mutex. The handler is registered after the static mutex and Store were
    // constructed, so at exit it runs before they are destroyed.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit([] { PlayerPrefs::Close(); });
    }
    return true;
}

void PlayerPrefs::Close() {
    std::lock_guard lock(Mutex());
    CloseLocked();
}

std::filesystem::path PlayerPrefs::File() {
    std::lock_guard lock(Mutex());
    return S().file;
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard lock(Mutex());
    return S().db != nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int d) {
    return Get<int>(key).value_or(d);
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
    Set(key, v);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return Get<float>(key).value_or(d);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    Set(key, v);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Get<std::string>(key).value_or(d);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Set(key, v);
}

// Sees unsaved writes and holds for a value of any type.
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    S().values.erase(key);
    // The marker is queued even if the key was never saved; deleting a missing row is harmless.
    S().pending[key] = std::monostate{};
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(Mutex());
    S().values.clear();
    // The wipe makes earlier queued changes pointless; only those made after this call are
    // written.
    S().pending.clear();
    S().wipeAll = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(Mutex());
    return SaveLocked();
}

}  // namespace engine
