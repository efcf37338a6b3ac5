#include "engine/io/PlayerPrefs.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<std::monostate, int, float, std::string>;  // monostate: deleted

struct Store {
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;   // committed and pending
    std::map<std::string, Value> pending;  // to be written by Save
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

bool Exec(sqlite3* db, const char* sql, int* code = nullptr) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (code) *code = rc;
    if (rc != SQLITE_OK) {
        spdlog::error("Preference store: {}", err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool QuickCheck(sqlite3* db, int* code) {
    sqlite3_stmt* st = nullptr;
    *code = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
    if (*code != SQLITE_OK) return false;
    bool ok = false;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        ok = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
        if (!ok) rc = SQLITE_CORRUPT;
    }
    *code = ok ? SQLITE_OK : rc;
    sqlite3_finalize(st);
    return ok;
}

// Opens the store file; *code holds the failing SQLite result.
bool OpenDb(const std::filesystem::path& file, sqlite3** out, int* code) {
    sqlite3* db = nullptr;
    *code = sqlite3_open(file.c_str(), &db);
    if (*code != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 5000);
    if (!Exec(db, "PRAGMA journal_mode=WAL;", code) || !Exec(db, "PRAGMA synchronous=FULL;", code) ||
        !QuickCheck(db, code) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
              " ival INTEGER, fval REAL, sval TEXT);",
              code)) {
        sqlite3_close(db);
        return false;
    }
    *out = db;
    return true;
}

bool LoadAll(sqlite3* db, std::map<std::string, Value>& values, int* code) {
    sqlite3_stmt* st = nullptr;
    *code = sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &st, nullptr);
    if (*code != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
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
    sqlite3_finalize(st);
    *code = rc;
    return rc == SQLITE_DONE;
}

void MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    auto aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, ec);
    if (ec) std::filesystem::remove(file, ec);
    std::filesystem::remove(file.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
}

void Set(const std::string& key, Value v) {
    std::lock_guard lock(Mutex());
    S().values[key] = v;
    S().pending[key] = std::move(v);
}

template <class T>
std::optional<T> Get(const std::string& key) {
    std::lock_guard lock(Mutex());
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return std::nullopt;
}

bool SaveLocked() {
    Store& s = S();
    if (!s.db) return false;
    if (s.pending.empty() && !s.wipeAll) return true;
    if (!Exec(s.db, "BEGIN IMMEDIATE;")) return false;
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
        sqlite3_stmt* st = std::holds_alternative<std::monostate>(v) ? del : put;
        sqlite3_reset(st);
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
    s.pending.clear();
    s.wipeAll = false;
    return true;
}

void CloseLocked() {
    if (!S().db) return;
    SaveLocked();
    sqlite3_close(S().db);
    S() = Store{};
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    std::lock_guard lock(Mutex());
    CloseLocked();
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    int code = SQLITE_OK;
    bool ok = OpenDb(file, &db, &code) && LoadAll(db, values, &code);
    if (!ok) {
        if (db) sqlite3_close(db);
        db = nullptr;
        if (!IsCorruption(code)) {
            spdlog::error("Preference store {} can't be opened: {}", file.string(), sqlite3_errstr(code));
            return false;
        }
        spdlog::error("Preference store {} is corrupt ({}); moved aside, starting a new one", file.string(),
                      sqlite3_errstr(code));
        MoveAside(file);
        values.clear();
        if (!OpenDb(file, &db, &code)) return false;
    }
    S().db = db;
    S().values = std::move(values);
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

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(Mutex());
    S().values.erase(key);
    S().pending[key] = std::monostate{};
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(Mutex());
    S().values.clear();
    S().pending.clear();
    S().wipeAll = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(Mutex());
    return SaveLocked();
}

}  // namespace engine
