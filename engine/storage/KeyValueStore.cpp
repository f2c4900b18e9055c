/*
 * Keeps key/value pairs in an SQLite file and carries on in memory when the file stays locked or
 * refuses a write. Open classifies the file, then Attach and Prepare create the table and the
 * cached statements that later calls reuse. Getters go through Read, which yields a typed value or
 * an empty one; setters and deletes describe their work as rows and go through Write and Run. Once
 * KeepInMemory has set _lostFile, Write and Save report false for the rest of the object's life,
 * though later writes can still land in memory and be read back.
 */
#include "engine/storage/KeyValueStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/PageStorage.h"
#endif

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/StoreCrashPoint.h"
#include "engine/storage/StoreFile.h"
#include "engine/storage/StoreSettings.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Resets a cached statement when a use of it ends, so it holds no transaction open between calls.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        // Bound texts are only pointers into the caller's strings, so they are dropped here before
        // those strings go away.
        sqlite3_clear_bindings(statement);
    }
};

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged until the statement is reset. The explicit size lets a text contain NUL bytes.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The value binders of Row: the value is the parameter ?2.
int BindInt(sqlite3_stmt* statement, const void* value) {
    return sqlite3_bind_int64(statement, 2, *static_cast<const int*>(value));
}
int BindFloat(sqlite3_stmt* statement, const void* value) {
    return sqlite3_bind_double(statement, 2, *static_cast<const float*>(value));
}
int BindString(sqlite3_stmt* statement, const void* value) {
    return BindText(statement, 2, *static_cast<const std::string*>(value));
}
// For statements whose only parameter, if any, is the key.
int BindNothingMore(sqlite3_stmt*, const void*) {
    return SQLITE_OK;
}

// Says, once, when an existing file gives the store nothing to start from: an empty file, or a
// link whose target is missing (a new file is made there). A missing file is a first launch.
void WarnOfAnEmptyStart(const std::string& path) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    // symlink_status looks at the link itself while exists follows it, so the pair together
    // detects a dangling link.
    if (fs::is_symlink(link) && !fs::exists(path, error)) {
        Debug::LogWarning("KeyValueStore: '" + path + "' links to '" + fs::read_symlink(path, error).string() +
                          "', which does not exist; starting with no saved progress and settings");
    } else if (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 &&
               !fs::exists(path + "-wal", error)) {
        // Not reached when a -wal file lies beside the empty file, since that log can hold
        // committed data not yet moved into the main file.
        Debug::LogWarning("KeyValueStore: '" + path + "' is empty; starting with no saved progress and settings");
    }
}

}  // namespace

KeyValueStore::KeyValueStore(SqliteConnection db, std::string path) : _db(std::move(db)), _path(std::move(path)) {}

KeyValueStore::~KeyValueStore() = default;

StoreOpenResult KeyValueStore::Open(const std::string& path) {
    WarnOfAnEmptyStart(path);
    std::string movedAside;
    // Other processes opening or writing the same file at the same moment make it busy for a
    // while; past the deadline the session goes on in memory.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(StoreSql::kBusyTimeoutMilliseconds);
    // Each turn opens the file afresh. A busy file is retried until the deadline, a damaged one is
    // moved aside and the path tried again, and every other outcome returns.
    for (;;) {
        SqliteConnection db;
        StoreFile::Verdict verdict = StoreFile::OpenDatabaseFile(path, db);
        if (verdict.Kind == StoreFile::Health::Sound) {
            bool busy = false;
            auto store = Attach(std::move(db), path, &busy);
            if (store) {
                auto status = movedAside.empty() ? StoreOpenStatus::Opened : StoreOpenStatus::RecoveredFromDamagedFile;
                return {std::move(store), status, movedAside};
            }
            // Attach has already logged any failure other than a lock, so the empty result needs
            // no further message.
            if (!busy) return {};
            verdict = {StoreFile::Health::Busy, "the database is locked"};
        }
        if (verdict.Kind == StoreFile::Health::Busy) {
            if (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::unique_ptr<KeyValueStore> store(new KeyValueStore(nullptr, path));
            // KeepInMemory takes its copy source from _db, so the file's connection has to be in
            // place before that call.
            store->_db = std::move(db);  // what the file holds, when it can be read
            if (!store->KeepInMemory("it stayed locked by another process (" + verdict.Reason + ")")) return {};
            return {std::move(store), StoreOpenStatus::InMemoryWhileLocked, movedAside};
        }
        db.reset();  // closes the file before it is renamed
        // A non-empty movedAside means one damaged file was already replaced in this call. Giving
        // up on the second keeps the loop from renaming files endlessly.
        if (verdict.Kind == StoreFile::Health::Unusable || !movedAside.empty()) {
            Debug::LogError("KeyValueStore: cannot open '" + path + "': " + verdict.Reason);
            return {};
        }
        movedAside = StoreFile::MoveAside(path);
        if (movedAside.empty()) {
            Debug::LogError("KeyValueStore: '" + path + "' is damaged (" + verdict.Reason +
                            ") and could not be moved aside");
            return {};
        }
        Debug::LogError("KeyValueStore: '" + path + "' is damaged (" + verdict.Reason + "); kept it as '" + movedAside +
                        "' and started an empty store");
    }
}
std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    // Owned before the code is checked, because SQLite usually hands back a connection even when
    // opening fails, and it must still be closed.
    SqliteConnection db(raw);
    if (code != SQLITE_OK) {
        Debug::LogError("KeyValueStore: cannot open an in-memory store: " + SqliteErrorText(raw));
        return nullptr;
    }
    return Attach(std::move(db), {});
}

// Falls through to an in-memory store on every failure, so the result is null only if that cannot
// be set up either. A store that Open itself had to keep in memory is returned as it is.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenInFolder(const std::string& folder) {
    if (folder.empty()) {
        Debug::LogError("KeyValueStore: no data folder is known (set --data-dir, XDG_DATA_HOME or HOME)");
    } else if (EnsureDirectory(folder)) {
        StoreOpenResult result = Open((std::filesystem::path(folder) / kFileName).string());
        if (result.Store) return std::move(result.Store);
    }
    Debug::LogError("KeyValueStore: keeping settings and progress in memory for this session; they will not be saved");
    return OpenInMemory();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Attach(SqliteConnection db, std::string path, bool* busy) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(db), std::move(path)));
    const int code = store->Prepare();
    if (code == SQLITE_OK) return store;
    // Extended result codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY. With a busy pointer, such a failure is reported silently
    // so that the caller can retry.
    const int primary = code & 0xff;
    if (busy && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)) {
        *busy = true;
    } else {
        Debug::LogError("KeyValueStore: cannot set up " + store->Describe() + ": " + SqliteErrorText(store->_db.get()));
    }
    return nullptr;
}

// The table is created first because SQLite resolves table names when it compiles a statement.
// KeepInMemory calls this again for its new connection.
int KeyValueStore::Prepare() {
    sqlite3* db = _db.get();
    int code = sqlite3_exec(db, StoreSql::kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    struct Entry {
        SqliteStatement& statement;
        const char* sql;
    };
    for (Entry entry : {Entry{_select, StoreSql::kSelect}, Entry{_upsert, StoreSql::kUpsert},
                        Entry{_delete, StoreSql::kDelete}, Entry{_deleteAll, StoreSql::kDeleteAll}}) {
        sqlite3_stmt* raw = nullptr;
        code = sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // Replaces, and so finalizes, any statement left from an earlier connection. It is stored
        // before the check so that ownership is settled on either outcome.
        entry.statement.reset(raw);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

bool KeyValueStore::KeepInMemory(const std::string& why) {
    // The old connection stays open until this function returns: it is the source of the copy, and
    // the cached statements still belong to it until Prepare replaces them.
    SqliteConnection file = std::move(_db);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    _db.reset(raw);
    // Nothing in this code clears the flag again, so a session that has lost its file does not
    // later claim that its data was saved.
    _lostFile = true;
    if (opened != SQLITE_OK || Prepare() != SQLITE_OK) {
        Debug::LogError("KeyValueStore: cannot use " + Describe() + " (" + why +
                        "), nor keep progress and settings in memory: " + SqliteErrorText(raw));
        return false;
    }
    // Whatever the file lets us read at once is what this session starts from: the wait for the
    // lock is over.
    if (file) sqlite3_busy_timeout(file.get(), 0);
    bool copied = false;
    sqlite3_stmt* rows = nullptr;
    if (file && sqlite3_prepare_v2(file.get(), StoreSql::kSelectAll, -1, &rows, nullptr) == SQLITE_OK) {
        SqliteStatement owned(rows);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
            StatementUse use{_upsert.get()};
            // Binding the column value itself keeps its stored type, so an integer stays an
            // integer. Columns count from 0 but parameters from 1.
            sqlite3_bind_value(_upsert.get(), 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(_upsert.get(), 2, sqlite3_column_value(rows, 1));
            sqlite3_step(_upsert.get());
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        // The loop also ends on an error; only SQLITE_DONE shows that the last row was reached.
        copied = code == SQLITE_DONE;
    }
    Debug::LogWarning("KeyValueStore: cannot write " + Describe() + ": " + why + "; progress and settings " +
                      (copied ? "are kept in memory" : "start from their defaults in memory") +
                      " for the rest of this session and will not be saved");
    return true;
}

// Gives an empty value for a missing key, a failed read and a type it does not handle; only the
// failed read is logged.
KeyValueStore::StoredValue KeyValueStore::Read(const std::string& key) const {
    sqlite3_stmt* statement = _select.get();
    StatementUse use{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return {};
    if (code != SQLITE_ROW) {
        Debug::LogError("KeyValueStore: cannot read '" + key + "' from " + Describe() + ": " +
                        SqliteErrorText(_db.get()));
        return {};
    }
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement, 0)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, 0);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The string is built before the StatementUse destructor resets the statement, which
            // would invalidate the text pointer. The byte count is asked for after the text, so it
            // describes the UTF-8 form.
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        default:
            return {};  // a blob written by something else: no getter reads it
    }
}

// Returns an empty string on success and the error text otherwise, a convention Run and Write rely
// on.
std::string KeyValueStore::Exec(const char* sql) {
    StoreCrashPoint::BeforeWriteStep();
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return SqliteErrorText(_db.get());
}

std::string KeyValueStore::Run(Statement which, const std::vector<Row>& rows, const char* action) {
    // One row is already atomic through SQLite's implicit transaction, so only larger batches need
    // an explicit one. An empty list does nothing and counts as success.
    const bool transaction = rows.size() > 1;
    if (transaction) {
        // IMMEDIATE takes the write lock before the first row, so a busy file fails here, whole.
        if (std::string error = Exec("BEGIN IMMEDIATE"); !error.empty()) return "cannot begin: " + error;
    }
    sqlite3_stmt* statement = (this->*which).get();
    // A statement without parameters has no key to bind, and the error message then names none.
    const bool takesKey = sqlite3_bind_parameter_count(statement) > 0;
    for (const Row& row : rows) {
        StatementUse use{statement};
        int code = takesKey ? BindText(statement, 1, *row.key) : SQLITE_OK;
        if (code == SQLITE_OK) code = row.bind(statement, row.value);
        StoreCrashPoint::BeforeWriteStep();
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        // A failed bind skips the step and arrives here with its own error code, so both kinds of
        // failure share the path below.
        if (code == SQLITE_DONE) continue;
        // The message is taken before ROLLBACK, which would overwrite the connection's last error.
        std::string error = std::string("cannot ") + action + (takesKey ? " '" + *row.key + "'" : std::string()) +
                            ": " + SqliteErrorText(_db.get());
        if (transaction) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    if (transaction) {
        if (std::string error = Exec("COMMIT"); !error.empty()) {
            // A COMMIT that fails because the file is busy leaves the transaction open, and the
            // next BEGIN would then fail.
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return "cannot commit: " + error;
        }
    }
    return {};
}

// True means the first attempt succeeded in a store that has not lost its file. After a switch to
// memory the result is false even if the repeated write works, because the value will not outlast
// the session.
bool KeyValueStore::Write(Statement which, const std::vector<Row>& rows, const char* action) {
    std::string error = Run(which, rows, action);
    if (error.empty()) {
#ifdef __EMSCRIPTEN__
        // Natively each write is on disk when it returns; in the browser it is when the page
        // storage has it.
        if (!IsInMemory()) PageStorage::Persist();
#endif
        return !_lostFile;
    }
    if (IsInMemory()) {
        Debug::LogError("KeyValueStore: " + error + " in " + Describe());
        return false;
    }
    // The file refused it: the session goes on in memory, where this write is done again.
    if (!KeepInMemory(error)) return false;
    // The statement is named by a member pointer, so this second run picks up the one Prepare has
    // just made for the memory connection. The rows still point at the caller's live values.
    error = Run(which, rows, action);
    if (!error.empty()) Debug::LogError("KeyValueStore: " + error + " in " + Describe());
    return false;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    StoredValue value = Read(key);
    const auto* number = std::get_if<std::int64_t>(&value);
    // Compared as 64-bit numbers before narrowing: a stored 3000000000 gives the default instead
    // of a wrapped value.
    bool fits = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*number) : defaultValue;
}

// Unlike GetInt, this pulls a wrong number into range and logs it. With limits 0 to 10, a stored
// 42 reads as 10, 3.7 as 3 and -0.5, floored to -1, as 0. A text gives the default, which is not
// itself checked against the limits. The stored value is left unchanged.
int KeyValueStore::GetIntIn(const std::string& key, int defaultValue, int min, int max) const {
    StoredValue value = Read(key);
    if (std::holds_alternative<std::monostate>(value)) return defaultValue;
    std::string found;
    int repaired = defaultValue;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        if (*number >= min && *number <= max) return static_cast<int>(*number);
        repaired = *number < min ? min : max;
        found = std::to_string(*number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        std::ostringstream text;
        text << *real;
        found = text.str();
        if (!std::isnan(*real)) {
            const double down = std::floor(*real);
            // The limits are compared as doubles first, because casting a double outside the int
            // range is undefined. Infinities therefore end at a limit too.
            repaired = down <= min ? min : down >= max ? max : static_cast<int>(down);
        }
    } else {
        found = "a text";
    }
    Debug::LogError("KeyValueStore: '" + key + "' in " + Describe() + " holds " + found + ", not a whole number from " +
                    std::to_string(min) + " to " + std::to_string(max) + "; read as " + std::to_string(repaired));
    return repaired;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    StoredValue value = Read(key);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    // Integers are accepted as well, though float represents whole numbers exactly only up to
    // 16777216 before gaps appear.
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<float>(*number);
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StoredValue value = Read(key);
    // The pointer is to a non-const string in a local value, so the text can be moved out without
    // a copy.
    if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
    return defaultValue;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    // Also false when the read fails, so false does not prove that the key is absent.
    return !std::holds_alternative<std::monostate>(Read(key));
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
    return Write(&KeyValueStore::_upsert, {Row{&key, BindInt, &value}}, "set");
}

bool KeyValueStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    std::vector<Row> rows;
    rows.reserve(values.size());
    // The rows hold addresses of elements inside values. The loop must bind by reference, since a
    // copied pair would be gone before Write runs.
    for (const auto& [key, value] : values) rows.push_back(Row{&key, BindInt, &value});
    return Write(&KeyValueStore::_upsert, rows, "set");
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
    // SQLite turns a bound NaN into NULL, which would lose the value, so it is refused before any
    // write.
    if (std::isnan(value)) {
        Debug::LogError("KeyValueStore: refused to set '" + key + "' to NaN in " + Describe());
        return false;
    }
    return Write(&KeyValueStore::_upsert, {Row{&key, BindFloat, &value}}, "set");
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    return Write(&KeyValueStore::_upsert, {Row{&key, BindString, &value}}, "set");
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    return Write(&KeyValueStore::_delete, {Row{&key, BindNothingMore, nullptr}}, "delete");
}

bool KeyValueStore::DeleteAll() {
    const std::string none;
    // Run steps the statement once per row, so one placeholder row is needed to execute it at all;
    // its empty key is not bound if the statement has no parameters.
    return Write(&KeyValueStore::_deleteAll, {Row{&none, BindNothingMore, nullptr}}, "delete every key");
}

bool KeyValueStore::Save() {
    if (_lostFile) return false;
    // Moves the write-ahead log into the main file and cuts the log to zero length. Committed
    // writes do not depend on this call; a failure here leaves them in the log.
    int code = sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code == SQLITE_OK) {
#ifdef __EMSCRIPTEN__
        if (!IsInMemory()) PageStorage::Persist();
#endif
        return true;
    }
    Debug::LogError("KeyValueStore: cannot checkpoint " + Describe() + ": " + SqliteErrorText(_db.get()));
    return false;
}

// The path is kept after a switch to memory, so later messages still name the file that could not
// be used.
std::string KeyValueStore::Describe() const {
    return _path.empty() ? std::string("the in-memory store") : "'" + _path + "'";
}

}  // namespace Engine
