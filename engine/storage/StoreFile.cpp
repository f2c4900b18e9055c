/*
 * Opens a database file in two stages, the content check first and the settings second, and
 * reports failures as a Verdict the caller can act on. Only a Sound result from CheckContent lets
 * OpenDatabaseFile go on to Configure, and Fault sorts failed SQLite calls into kinds. MoveAside
 * works on paths alone and closes no connection, so that is left to its caller.
 */
#include "engine/storage/StoreFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/StoreSettings.h"

namespace Engine::StoreFile {
namespace {

namespace fs = std::filesystem;

Verdict Fault(sqlite3* db, int code) {
    // Codes arrive extended, with the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return {Health::Busy, SqliteErrorText(db)};
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Health::Damaged : Health::Unusable, SqliteErrorText(db)};
}

// Runs a statement that answers one text row and returns it through text.
Verdict QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (code != SQLITE_OK) return Fault(db, code);
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Fault(db, code);
    // No row and an SQL NULL both become an empty string. The text is copied because SQLite frees
    // its buffer with the statement.
    const unsigned char* value = code == SQLITE_ROW ? sqlite3_column_text(raw, 0) : nullptr;
    text = value ? reinterpret_cast<const char*>(value) : "";
    return {Health::Sound, {}};
}

// Reads only: an existing prefs table must have exactly the store's two columns.
Verdict CheckContent(sqlite3* db) {
    std::string result;
    Verdict verdict = QueryText(db, "PRAGMA integrity_check(1)", result);
    if (verdict.Kind != Health::Sound) return verdict;
    if (result != "ok") {
        for (char& c : result) c = c == '\n' ? ' ' : c;  // keep the log entry on one line
        return {Health::Damaged, "integrity check: " + result};
    }
    verdict = QueryText(
        db, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)", result);
    if (verdict.Kind != Health::Sound) return verdict;
    // Without a prefs table group_concat gives NULL, hence an empty result, and a new file passes.
    // Order counts too: a table declared with value first reads as "value,key" and is Damaged.
    if (!result.empty() && result != "key,value") return {Health::Damaged, "table prefs has columns (" + result + ")"};
    return verdict;
}

Verdict Configure(sqlite3* db, const std::string& path) {
    std::string mode;
    Verdict verdict = QueryText(db, StoreSql::kJournalMode, mode);
    if (verdict.Kind != Health::Sound) return verdict;
    if (mode != "wal")
        Debug::LogWarning("KeyValueStore: '" + path + "' could not use a write-ahead log here; journal mode is " +
                          mode);
    int code = sqlite3_exec(db, StoreSql::kSynchronous, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fault(db, code);
    return verdict;
}

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) Debug::LogError("KeyValueStore: cannot move '" + from + "' to '" + to + "': " + error.message());
    return !error;
}

}  // namespace

Verdict OpenDatabaseFile(const std::string& path, SqliteConnection& db) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                               nullptr);
    // SQLite usually hands back a connection even when opening fails; it must be closed, and Fault
    // reads its message.
    db.reset(raw);
    if (code != SQLITE_OK) return Fault(raw, code);
    sqlite3_busy_timeout(raw, StoreSql::kBusyTimeoutMilliseconds);
    // Until the content is known to be sound, closing must not checkpoint a log into the file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Verdict verdict = CheckContent(raw);
    // Here db keeps the open connection with the checkpoint still disabled, so closing it leaves
    // the log beside the file for MoveAside.
    if (verdict.Kind != Health::Sound) return verdict;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Configure(raw, path);
}

std::string MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + UtcTimestamp();
    std::string target = base;
    std::error_code error;
    // A leftover -wal also blocks a name, or SQLite would pair that log with the wrong file. Moves
    // within one second get no suffix, then -2, then -3.
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n)
        target = base + "-" + std::to_string(n);
    // The main file goes first, so an empty answer does not mean that nothing moved: a side file
    // may have failed after it.
    if (!Rename(path, target)) return {};
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + side, error) && !Rename(path + side, target + side)) return {};
    }
    return target;
}

}  // namespace Engine::StoreFile
