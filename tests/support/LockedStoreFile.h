#pragma once
// Another connection holding the write lock of a store file, as another process writing it would,
// for as long as the object lives.

#include <string>

#include <sqlite3.h>

namespace Engine::Testing {

class LockedStoreFile {
public:
    explicit LockedStoreFile(const std::string& path) {
        sqlite3_open(path.c_str(), &_db);
        _held = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockedStoreFile() {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    LockedStoreFile(const LockedStoreFile&) = delete;
    LockedStoreFile& operator=(const LockedStoreFile&) = delete;
    bool held() const { return _held; }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

}  // namespace Engine::Testing
