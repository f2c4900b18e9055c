#pragma once
// The game's saved progress and settings: int, float and string values by key, on SQLite.
// Invariant: a set that returned true is committed; it survives the process being killed.
// Main thread only.
//
// Values keep the type they were written with. Reading with another getter:
//   int key    -> GetFloat converts (exact up to 2^24 in magnitude, the nearest float beyond)
//   float key  -> GetInt returns the default (no silent truncation of 0.5 to 0)
//   string key -> GetInt/GetFloat return the default; int/float keys -> GetString returns the default

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/SqliteHandles.h"

namespace Engine {

class KeyValueStore;

enum class StoreOpenStatus {
    Opened,                    // the file was sound (or new)
    RecoveredFromDamagedFile,  // the file was damaged: moved aside, and the store starts empty
    Failed,                    // nothing opened; the error is logged
};

struct StoreOpenResult {
    std::unique_ptr<KeyValueStore> Store;  // null only when Status is Failed
    StoreOpenStatus Status = StoreOpenStatus::Failed;
    std::string MovedAsidePath;  // where the damaged file now is; empty unless recovered
};

class KeyValueStore {
public:
    // The file name of the player's store inside the data folder.
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates the database file. A file that is not a database or fails the integrity
    // check is moved aside (see StoreFile::MoveAside) with a logged error and a new one is started.
    static StoreOpenResult Open(const std::string& path);
    // A store that lives only as long as the object, for tests and as the fallback.
    static std::unique_ptr<KeyValueStore> OpenInMemory();
    // The game's store: kFileName in folder, creating the folder. When the folder or file cannot be
    // used, logs an error and answers an in-memory store, so the game runs on defaults unsaved.
    static std::unique_ptr<KeyValueStore> OpenInFolder(const std::string& folder);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Each set, delete and delete-all is its own committed transaction; false (logged) when it failed.
    // The new value replaces the key's old one whatever its type. NaN is refused (SQLite cannot keep it).
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // Every set is already committed; this checkpoints the log into the file and syncs it to disk,
    // which also protects the data against a power loss. Call at natural pauses (menu, quit).
    bool Save();

    // The database file, or empty for an in-memory store.
    const std::string& Path() const { return _path; }
    bool IsInMemory() const { return _path.empty(); }

private:
    using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

    KeyValueStore(SqliteConnection db, std::string path);
    // Creates the table and prepares the statements; null (logged) when that fails.
    static std::unique_ptr<KeyValueStore> Attach(SqliteConnection db, std::string path);
    bool Prepare();
    StoredValue Read(const std::string& key) const;
    // Binds key as ?1 (when the statement has parameters), lets bindRest bind the others, steps and
    // resets; false (logged) on failure.
    template <typename BindRest>
    bool Write(sqlite3_stmt* statement, const std::string& key, const char* action, BindRest bindRest);
    std::string Describe() const;

    SqliteConnection _db;
    std::string _path;
    SqliteStatement _select;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
};

}  // namespace Engine
