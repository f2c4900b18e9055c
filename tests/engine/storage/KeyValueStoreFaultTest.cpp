// The store under faults that are not crashes of the store itself: a transaction stopped at every
// write step, a file another process keeps locked, several processes opening one new file at once,
// an empty file or a dangling link, and stored values that do not fit what the reader needs.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreCrashPoint.h"
#include "support/EngineTest.h"
#include "support/LockedStoreFile.h"

namespace Engine {
namespace {

using StorageTest::TempFolder;
using Testing::LogCapture;

// Differs from the 0 and 3 that the child below can also end with, so a stopped write is not
// mistaken for a finished one or for a failed open.
constexpr int kStoppedStatus = 86;

// Runs `work` in a child process and answers its exit status (-1 when it did not exit).
template <class Work>
int InChild(Work work) {
    // The child leaves through _exit, either inside `work` or after it, so it never returns into
    // the test runner it was forked from or runs its exit handlers.
    const pid_t child = fork();
    if (child == 0) {
        Debug::SetEchoToStderr(false);
        work();
        _exit(0);
    }
    int status = 0;
    // The failed fork is tested first because waitpid with -1 would wait for any child at all.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(KeyValueStoreFaults, ATransactionStoppedAtAnyStepLeavesAllItsKeysOrNone) {
    TempFolder folder;
    const std::string path = folder.File(KeyValueStore::kFileName);
    {
        // The scope closes this store before the first fork, since an SQLite connection must not
        // be carried into a child process.
        auto store = KeyValueStore::Open(path).Store;
        ASSERT_TRUE(store && store->SetInts({{"a", 1}, {"b", 1}, {"c", 1}}));
    }
    // BEGIN, three rows and COMMIT: five steps; stopping before the sixth stops nothing.
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE("stopped before write step " + std::to_string(step));
        const int status = InChild([&] {
            auto store = KeyValueStore::Open(path).Store;
            if (!store) _exit(3);
            // Armed only after the file is open, so the steps counted are those of the SetInts
            // call that follows.
            StoreCrashPoint::ExitBeforeWriteStep(step, kStoppedStatus);
            store->SetInts({{"a", 2}, {"b", 2}, {"c", 2}});
        });
        // At step 5 all three rows have been written but COMMIT has not run, so the old 1s must
        // come back; at step 6 the child ends with 0 and the 2s must be there.
        ASSERT_EQ(status, step <= 5 ? kStoppedStatus : 0);
        auto store = KeyValueStore::Open(path).Store;
        ASSERT_TRUE(store);
        const int expected = step <= 5 ? 1 : 2;
        EXPECT_EQ(store->GetInt("a"), expected);
        EXPECT_EQ(store->GetInt("b"), expected);
        EXPECT_EQ(store->GetInt("c"), expected);
        // Puts the 1s back for the next step. Without this a partly applied transaction could not
        // be told from leftovers of the round before.
        ASSERT_TRUE(store->SetInts({{"a", 1}, {"b", 1}, {"c", 1}}));
    }
}

TEST(KeyValueStoreFaults, ALockedFileIsWaitedForOnceThenTheSessionGoesOnInMemoryWithOneWarning) {
    TempFolder folder;
    const std::string path = folder.File(KeyValueStore::kFileName);
    // Opened before the lock is taken, so the loss happens in the middle of a session and not at
    // opening.
    auto store = KeyValueStore::Open(path).Store;
    ASSERT_TRUE(store && store->SetInt("kept", 7));
    Testing::LockedStoreFile lock(path);
    ASSERT_TRUE(lock.held());
    LogCapture log;
    Debug::SetEchoToStderr(false);
    EXPECT_FALSE(store->SetInt("first", 1));  // waits for the lock, then gives the file up
    EXPECT_TRUE(store->LostFile());
    EXPECT_FALSE(store->SetInts({{"second", 2}, {"third", 3}}));  // straight to memory
    // Save also answers false once the file is lost, even though the values can still be read.
    EXPECT_FALSE(store->Save());
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(store->GetInt("kept"), 7) << "the session starts from what the file held";
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("third"), 3);
    // Three calls failed above, yet just one warning is logged: losing the file is reported once
    // and not per write.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_TRUE(log.Contains("'" + path + "'")) << "the warning names the file";
    EXPECT_TRUE(log.Contains("will not be saved"));
}

TEST(KeyValueStoreFaults, AFileLockedPastTheDeadlineAtOpeningStillGivesAStoreInMemory) {
    TempFolder folder;
    const std::string path = folder.File(KeyValueStore::kFileName);
    {
        // This store has to be closed before the journal mode is changed below, because SQLite
        // leaves write-ahead logging only when no other connection has the file open.
        auto store = KeyValueStore::Open(path).Store;
        ASSERT_TRUE(store && store->SetInt("kept", 7));
    }
    // An exclusive lock in the old journal mode keeps even readers out.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                 nullptr);
    LogCapture log;
    Debug::SetEchoToStderr(false);
    StoreOpenResult result = KeyValueStore::Open(path);
    Debug::SetEchoToStderr(true);
    sqlite3_close(db);
    ASSERT_TRUE(result.Store);
    EXPECT_EQ(result.Status, StoreOpenStatus::InMemoryWhileLocked);
    EXPECT_TRUE(result.Store->LostFile());
    // The lock went away with sqlite3_close above, yet the set still answers false: a store that
    // began in memory does not go back to the file. The value is kept for the session all the
    // same, as the next line shows.
    EXPECT_FALSE(result.Store->SetInt("later", 1));
    EXPECT_EQ(result.Store->GetInt("later"), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// Each round uses a new folder, so the children race to create the file and not merely to open it.
// Every one of them must get the file itself, not a store in memory.
TEST(KeyValueStoreFaults, SeveralProcessesOpeningOneNewFileAtOnceAllGetIt) {
    constexpr int kRounds = 10, kProcesses = 4;
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        const std::string path = folder.File(KeyValueStore::kFileName);
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                Debug::SetEchoToStderr(false);
                // A read on the pipe reports its end only when every write end is closed. A child
                // that kept its own copy would wait for itself forever.
                close(gate[1]);
                char byte;
                if (read(gate[0], &byte, 1) != 0) _exit(5);  // every child starts when the gate closes
                // Each way to fail has its own exit status, which the parent prints: 3 for no
                // store, 4 for a store that is not on the file, 2 for a refused set and 5 for a
                // broken gate.
                StoreOpenResult result = KeyValueStore::Open(path);
                if (!result.Store) _exit(3);
                if (result.Status != StoreOpenStatus::Opened) _exit(4);
                _exit(result.Store->SetInt("copy" + std::to_string(i), i) ? 0 : 2);
            }
            children.push_back(child);
        }
        close(gate[0]);
        // Closing the last write end releases all the waiting children together.
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ": a copy ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        auto store = KeyValueStore::Open(path).Store;
        ASSERT_TRUE(store);
        // The default is -1 because copy0 holds 0, which is also what GetInt answers for a missing
        // key when no default is given.
        for (int i = 0; i < kProcesses; ++i) EXPECT_EQ(store->GetInt("copy" + std::to_string(i), -1), i);
    }
}

TEST(KeyValueStoreFaults, AnEmptyFileOrADanglingLinkStartsEmptyAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool link;
        const char* said;
    };
    for (const Case& c : {Case{"empty file", false, "is empty"}, Case{"dangling link", true, "does not exist"}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File(KeyValueStore::kFileName);
        // The target is never created, so the link itself exists but leads nowhere.
        if (c.link)
            std::filesystem::create_symlink(folder.File("gone.db"), path);
        else
            StorageTest::WriteBytes(path, "");
        LogCapture log;
        Debug::SetEchoToStderr(false);
        StoreOpenResult result = KeyValueStore::Open(path);
        Debug::SetEchoToStderr(true);
        ASSERT_TRUE(result.Store);
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(c.said));
        EXPECT_TRUE(log.Contains(path));
        EXPECT_TRUE(result.Store->SetInt("a", 1));
    }
    TempFolder folder;
    LogCapture log;
    // Nothing exists at this path, not even a link, which is what sets a first launch apart from
    // the two cases above.
    KeyValueStore::Open(folder.File(KeyValueStore::kFileName));
    EXPECT_TRUE(log.messages.empty()) << "a first launch says nothing";
}

TEST(KeyValueStoreFaults, AStoredIntOutOfItsRangeOrOfAnotherTypeIsReportedAndReadAsTheNearestSoundValue) {
    struct Case {
        const char* stored;  // set through SQL, as a hand edit would
        int expected;        // read in [0, 100], default 5
        bool reported;
    };
    // Numbers are brought into the range and cut to whole values: 101 and 1e300 read as 100, -1 as
    // 0 and 12.7 as 12, each with a report. Text cannot be read as a number, so 'many' gives the
    // default 5 with a report, while the blob x'00' gives 5 without one.
    const Case cases[] = {
        {"42", 42, false},  {"100", 100, false}, {"101", 100, true},   {"-1", 0, true},     {"99999999999", 100, true},
        {"12.7", 12, true}, {"-0.5", 0, true},   {"1e300", 100, true}, {"'many'", 5, true}, {"x'00'", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder folder;
        const std::string path = folder.File(KeyValueStore::kFileName);
        // Opening creates the file and its prefs table, which the raw INSERT needs; the temporary
        // store is closed again by the end of this statement.
        ASSERT_TRUE(KeyValueStore::Open(path).Store);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The text goes in unquoted as an SQL literal, so its spelling picks the stored type: 42
        // is an integer, 12.7 a real, 'many' text and x'00' a blob.
        const std::string sql = std::string("INSERT INTO prefs VALUES ('Coins', ") + c.stored + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        auto store = KeyValueStore::Open(path).Store;
        LogCapture log;
        Debug::SetEchoToStderr(false);
        EXPECT_EQ(store->GetIntIn("Coins", 5, 0, 100), c.expected);
        Debug::SetEchoToStderr(true);
        EXPECT_EQ(log.Count(LogType::Error), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(log.Contains("'Coins'")) << "the report names the key";
        }
    }
    auto memory = KeyValueStore::OpenInMemory();
    EXPECT_EQ(memory->GetIntIn("absent", 5, 0, 100), 5);
}

}  // namespace
}  // namespace Engine
