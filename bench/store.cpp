// One durable SetInt of the key-value store against the raw SQLite upsert it wraps, on the same
// settings (WAL, synchronous=NORMAL, one transaction per set), in a fresh file in a temp folder.
// The raw upsert with synchronous=FULL shows what an fsync per commit would cost instead.
// ROOFTOP_BENCH_DIR picks the folder (default: the system temp folder); its filesystem is printed.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreSettings.h"

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to an empty string are treated alike: both fall back to the system
// temp folder.
fs::path BenchParent() {
    const char* chosen = std::getenv("ROOFTOP_BENCH_DIR");
    return chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
}

std::string FilesystemName(const fs::path& folder) {
    struct statfs info {};
    if (statfs(folder.c_str(), &info) != 0) return "unknown";
    // The filesystem field is signed on some platforms, so it is narrowed to 32 unsigned bits
    // first. Otherwise a value with its top bit set, such as 0x9123683E, could be sign-extended
    // and miss its case.
    auto type = static_cast<std::uint32_t>(info.f_type);
    switch (type) {
        case 0xEF53:
            return "ext2/3/4";
        case 0x01021994:
            return "tmpfs (no real syncs)";
        case 0x58465342:
            return "xfs";
        case 0x9123683E:
            return "btrfs";
        case 0x794C7630:
            return "overlayfs";
    }
    // Eight hex digits and the terminator are the most a 32-bit value can need, so 16 bytes
    // suffice.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", type);
    return std::string("filesystem type 0x") + hex;
}

// A fresh folder for one benchmark run, removed with everything in it afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (BenchParent() / "rooftop-bench-store-XXXXXX").string();
        // mkdtemp overwrites the trailing X characters in place, hence the writable buffer. The
        // path is stored only on success, so an empty _path is what marks a failed folder for
        // Valid and the destructor.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    std::string File() const { return (fs::path(_path) / Engine::KeyValueStore::kFileName).string(); }
    bool Valid() const { return !_path.empty(); }

private:
    std::string _path;
};

// The bool exists only to run this lambda during static initialisation, so the context entries are
// registered before main starts the benchmarks.
const bool kConditionsPrinted = [] {
    fs::path parent = BenchParent();
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
    benchmark::AddCustomContext("folder", parent.string() + " on " + FilesystemName(parent));
    benchmark::AddCustomContext("store settings", std::string(Engine::StoreSql::kJournalMode) + ", " +
                                                      Engine::StoreSql::kSynchronous +
                                                      ", one committed transaction per set, same key overwritten");
    return true;
}();

void KeyValueStoreSetInt(benchmark::State& state) {
    // Declared before the store on purpose: locals are destroyed in reverse order, so the store
    // goes first and its folder is deleted after it.
    BenchFolder folder;
    auto store = folder.Valid() ? Engine::KeyValueStore::Open(folder.File()).Store : nullptr;
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value changes on each pass (1, 2, 3 and so on) under one key, so the same entry is
        // overwritten with new data instead of the store growing.
        if (!store->SetInt("score", ++value)) {
            state.SkipWithError("SetInt failed");
            // SkipWithError only records the failure; the break is what leaves the loop.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KeyValueStoreSetInt)->Name("KeyValueStore_SetInt");

// Arg: SQLite's synchronous level (1 NORMAL, as the store uses; 2 FULL, an fsync per commit).
void RawSqliteUpsert(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    bool opened = folder.Valid() && sqlite3_open_v2(folder.File().c_str(), &db,
                                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                                    nullptr) == SQLITE_OK;
    std::string synchronous = "PRAGMA synchronous=" + std::to_string(state.range(0));
    sqlite3_stmt* upsert = nullptr;
    if (opened) {
        sqlite3_busy_timeout(db, Engine::StoreSql::kBusyTimeoutMilliseconds);
        sqlite3_exec(db, Engine::StoreSql::kJournalMode, nullptr, nullptr, nullptr);
        sqlite3_exec(db, synchronous.c_str(), nullptr, nullptr, nullptr);
        // The table has to exist before the next call, because SQLite checks table names while
        // preparing. A failed prepare leaves upsert null, which the check below turns into a
        // skipped run.
        sqlite3_exec(db, Engine::StoreSql::kCreateTable, nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db, Engine::StoreSql::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    }
    if (!upsert) {
        state.SkipWithError("cannot prepare the raw upsert");
    } else {
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the key must
        // outlive its binding; static storage guarantees that.
        static const std::string key = "score";
        std::int64_t value = 0;
        for (auto _ : state) {
            sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int64(upsert, 2, ++value);
            int code = sqlite3_step(upsert);
            // SQLite refuses new bindings on a stepped statement until it is reset, so this runs
            // on success and failure alike. The step's result was saved beforehand for the check.
            sqlite3_reset(upsert);
            if (code != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
        state.SetItemsProcessed(state.iterations());
    }
    state.SetLabel(state.range(0) == 1 ? "synchronous=NORMAL (as the store)" : "synchronous=FULL (fsync per commit)");
    // The statement is finalized first because sqlite3_close refuses a connection that still has
    // one open. Both calls accept null, so the skipped paths end here too, and the folder is
    // removed only afterwards.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(RawSqliteUpsert)->Name("RawSqlite_Upsert")->ArgName("synchronous")->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
