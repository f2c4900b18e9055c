#include "engine/storage/KeyValueStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/PageStorage.h"
#endif

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/StoreFile.h"
#include "engine/storage/StoreSettings.h"

namespace Engine {
namespace {

// Resets a cached statement when a use of it ends, so it holds no transaction open between calls.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// For statements whose only parameter, if any, is the key.
int BindNothingMore(sqlite3_stmt*) {
    return SQLITE_OK;
}

}  // namespace

KeyValueStore::KeyValueStore(SqliteConnection db, std::string path) : _db(std::move(db)), _path(std::move(path)) {}

KeyValueStore::~KeyValueStore() = default;

StoreOpenResult KeyValueStore::Open(const std::string& path) {
    std::string movedAside;
    // A second attempt only follows moving a damaged file aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SqliteConnection db;
        StoreFile::Verdict verdict = StoreFile::OpenDatabaseFile(path, db);
        if (verdict.Kind == StoreFile::Health::Sound) {
            auto store = Attach(std::move(db), path);
            if (!store) return {};
            auto status = movedAside.empty() ? StoreOpenStatus::Opened : StoreOpenStatus::RecoveredFromDamagedFile;
            return {std::move(store), status, movedAside};
        }
        db.reset();  // closes the file before it is renamed
        if (verdict.Kind == StoreFile::Health::Unusable || attempt > 0) {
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
    return {};
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    SqliteConnection db(raw);
    if (code != SQLITE_OK) {
        Debug::LogError("KeyValueStore: cannot open an in-memory store: " + SqliteErrorText(raw));
        return nullptr;
    }
    return Attach(std::move(db), {});
}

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

std::unique_ptr<KeyValueStore> KeyValueStore::Attach(SqliteConnection db, std::string path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(db), std::move(path)));
    if (!store->Prepare()) return nullptr;
    return store;
}

bool KeyValueStore::Prepare() {
    sqlite3* db = _db.get();
    if (sqlite3_exec(db, StoreSql::kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Debug::LogError("KeyValueStore: cannot create the table in " + Describe() + ": " + SqliteErrorText(db));
        return false;
    }
    struct Entry {
        SqliteStatement& statement;
        const char* sql;
    };
    for (Entry entry : {Entry{_select, StoreSql::kSelect}, Entry{_upsert, StoreSql::kUpsert},
                        Entry{_delete, StoreSql::kDelete}, Entry{_deleteAll, StoreSql::kDeleteAll}}) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        entry.statement.reset(raw);
        if (code != SQLITE_OK) {
            Debug::LogError("KeyValueStore: cannot prepare \"" + std::string(entry.sql) + "\" in " + Describe() + ": " +
                            SqliteErrorText(db));
            return false;
        }
    }
    return true;
}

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
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        default:
            return {};  // a blob written by something else: no getter reads it
    }
}

template <typename BindRest>
bool KeyValueStore::Write(sqlite3_stmt* statement, const std::string& key, const char* action, BindRest bindRest) {
    StatementUse use{statement};
    bool takesKey = sqlite3_bind_parameter_count(statement) > 0;
    int code = takesKey ? BindText(statement, 1, key) : SQLITE_OK;
    if (code == SQLITE_OK) code = bindRest(statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
#ifdef __EMSCRIPTEN__
        // Natively each write is on disk when it returns; in the browser it is when the page
        // storage has it.
        if (!IsInMemory()) PageStorage::Persist();
#endif
        return true;
    }
    std::string subject = takesKey ? " '" + key + "'" : std::string();
    Debug::LogError("KeyValueStore: cannot " + std::string(action) + subject + " in " + Describe() + ": " +
                    SqliteErrorText(_db.get()));
    return false;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    StoredValue value = Read(key);
    const auto* number = std::get_if<std::int64_t>(&value);
    bool fits = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*number) : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    StoredValue value = Read(key);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<float>(*number);
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StoredValue value = Read(key);
    if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
    return defaultValue;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return !std::holds_alternative<std::monostate>(Read(key));
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
    return Write(_upsert.get(), key, "set", [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Debug::LogError("KeyValueStore: refused to set '" + key + "' to NaN in " + Describe());
        return false;
    }
    return Write(_upsert.get(), key, "set", [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    return Write(_upsert.get(), key, "set", [&value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    return Write(_delete.get(), key, "delete", BindNothingMore);
}

bool KeyValueStore::DeleteAll() {
    return Write(_deleteAll.get(), {}, "delete every key", BindNothingMore);
}

bool KeyValueStore::Save() {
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

std::string KeyValueStore::Describe() const {
    return IsInMemory() ? std::string("the in-memory store") : "'" + _path + "'";
}

}  // namespace Engine
