#pragma once
// Opening the key-value store's database file: checks it before anything is written to it, so a
// damaged file can be moved aside with its bytes intact, and moves it (and its side files) aside.

#include <string>

#include "engine/storage/SqliteHandles.h"

namespace Engine::StoreFile {

enum class Health {
    Sound,     // checked and configured; ready for the store's table
    Damaged,   // not a database, fails the integrity check, or holds a foreign prefs table
    Unusable,  // cannot be opened or written here (folder missing or read-only, disk error)
    Busy,      // another connection holds a lock the check or the set-up needs; worth another try
};

struct Verdict {
    Health Kind = Health::Unusable;
    std::string Reason;  // what went wrong, for the log; empty when Sound
};

// Opens (creating when missing) and checks the file; on Sound, db is in WAL mode with the store's
// pragmas. A zero-length file is a valid empty database.
Verdict OpenDatabaseFile(const std::string& path, SqliteConnection& db);

// Renames path to "<path>.corrupt-<UTC yyyymmddThhmmssZ>" (a counter is added on a clash), and its
// -wal/-shm/-journal files to the same name plus their suffix, so SQLite opens the pair together.
// Returns the new path, or empty with a logged error when a rename failed. Nothing is deleted.
std::string MoveAside(const std::string& path);

}  // namespace Engine::StoreFile
