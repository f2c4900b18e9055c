#pragma once
// The game's saved progress and settings: int, float and string values by key, on SQLite.
// Invariant: a set that returned true is committed; it survives the process being killed.
// Main thread only.
//
// When a write to the file fails (another process holds the lock past the busy timeout, the disk
// is full, the file became read-only...), the store copies what the file holds into memory and
// works there for the rest of the session: one warning says so, later writes wait for nothing,
// and every write from then on answers false (kept for this session, not saved).
//
// Values keep the type they were written with. Reading with another getter:
//   int key    -> GetFloat converts (exact up to 2^24 in magnitude, the nearest float beyond)
//   float key  -> GetInt returns the default (no silent truncation of 0.5 to 0)
//   string key -> GetInt/GetFloat return the default; int/float keys -> GetString returns the default

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/SqliteHandles.h"

namespace Engine {

class KeyValueStore;

enum class StoreOpenStatus {
    Opened,                    // the file was sound (or new)
    RecoveredFromDamagedFile,  // the file was damaged: moved aside, and the store starts empty
    InMemoryWhileLocked,       // another process kept the file locked: this session runs in memory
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
    // check is moved aside (see StoreFile::MoveAside) with a logged error and a new one is started;
    // an empty file or a link to a missing file starts an empty store with a logged warning. A file
    // another process keeps locked is tried again for kBusyTimeoutMilliseconds, then the session
    // runs in memory on a copy of what it holds, with a logged warning.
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
    // An int kept for a value that must lie in [min, max]. Absent gives defaultValue; a stored value
    // out of range, with a fraction or of another type is logged with its key and read as the nearest
    // sound value: clamped into the range, a fraction rounded down, a text or blob as defaultValue.
    int GetIntIn(const std::string& key, int defaultValue, int min, int max) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Each set, delete and delete-all is its own committed transaction; false (logged) when it failed.
    // The new value replaces the key's old one whatever its type. NaN is refused (SQLite cannot keep it).
    bool SetInt(const std::string& key, int value);
    // Sets every key in one transaction: after a crash the file holds all of them or none.
    bool SetInts(const std::vector<std::pair<std::string, int>>& values);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // Every set is already committed; this checkpoints the log into the file and syncs it to disk,
    // which also protects the data against a power loss. Call at natural pauses (menu, quit).
    // False once the store lost its file.
    bool Save();

    // The database file, or empty for an in-memory store.
    const std::string& Path() const { return _path; }
    bool IsInMemory() const { return _path.empty() || _lostFile; }
    // True once a write could not reach the file and the store went on in memory: what this
    // session wrote since then is not saved.
    bool LostFile() const { return _lostFile; }

private:
    using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

    using Statement = SqliteStatement KeyValueStore::*;
    // One row of a transaction, or the single key of a write, and how to bind its value.
    struct Row {
        const std::string* key;
        int (*bind)(sqlite3_stmt*, const void*);
        const void* value;
    };

    KeyValueStore(SqliteConnection db, std::string path);
    // Creates the table and prepares the statements; null (logged unless the file was busy, which
    // sets `busy`) when that fails.
    static std::unique_ptr<KeyValueStore> Attach(SqliteConnection db, std::string path, bool* busy = nullptr);
    int Prepare();
    StoredValue Read(const std::string& key) const;
    // Runs `statement` once per row, inside one transaction when there are several; on failure
    // rolls back and answers what went wrong (empty on success).
    std::string Run(Statement statement, const std::vector<Row>& rows, const char* action);
    // Runs the rows on the file, or on memory once the file is lost; true when they reached the
    // file (or a store that is in memory by design).
    bool Write(Statement statement, const std::vector<Row>& rows, const char* action);
    std::string Exec(const char* sql);
    // Moves the store to memory with a copy of what its connection can read, warning once with
    // `why`; false (logged) when not even memory can be had.
    bool KeepInMemory(const std::string& why);
    std::string Describe() const;

    SqliteConnection _db;
    std::string _path;
    bool _lostFile = false;
    SqliteStatement _select;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
};

}  // namespace Engine
