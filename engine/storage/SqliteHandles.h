#pragma once
// Owning handles for SQLite connections and statements, so every early return closes what it opened.

#include <memory>
#include <string>

#include <sqlite3.h>

namespace Engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// "message (SQLite code N)" for the connection's last error.
inline std::string SqliteErrorText(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (SQLite code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace Engine
