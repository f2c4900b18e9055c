#pragma once
// The SQL the key-value store runs, shared with its benchmark so that both measure the same
// settings. Every statement binds its inputs as parameters; none is ever built from keys or values.

namespace Engine::StoreSql {

// Write-ahead log with synchronous=NORMAL: a commit is written to the log before the set returns,
// so it survives the process being killed (the OS keeps the written pages); only a power loss can
// drop the last commits, and the file stays consistent even then. Save() checkpoints, which syncs.
inline constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
inline constexpr const char* kSynchronous = "PRAGMA synchronous=NORMAL";
inline constexpr int kBusyTimeoutMilliseconds = 2000;

// STRICT keeps each value in the type it was written with (INTEGER, REAL or TEXT).
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
inline constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
inline constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
inline constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
inline constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* kDeleteAll = "DELETE FROM prefs";

}  // namespace Engine::StoreSql
