// Kills a writing process at random moments and checks that every set which had returned is kept
// and the file stays sound. The writer is a fork without exec: it uses only the store and write().

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

#include <sqlite3.h>

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {
namespace {

constexpr int kKills = 50;
constexpr std::int32_t kMaxSetsPerWriter = 1 << 20;
constexpr long kMaxKillDelayMicroseconds = 3000;
constexpr int kStartupTimeoutMilliseconds = 10000;

std::string Key(int writer, std::int32_t i) {
    return "w" + std::to_string(writer) + "/" + std::to_string(i);
}

// The child: sets key i to i and reports i over the pipe once the set has returned.
[[noreturn]] void RunWriter(const std::string& path, int writer, int reportFd) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(path).Store;
    if (!store) _exit(3);
    for (std::int32_t i = 0; i < kMaxSetsPerWriter; ++i) {
        if (!store->SetInt(Key(writer, i), i)) _exit(2);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

void SleepMicroseconds(long microseconds) {
    timespec delay{0, microseconds * 1000};
    nanosleep(&delay, nullptr);
}

// Reads the reports until the pipe closes; they must be 0, 1, 2, ... Returns how many arrived.
std::int32_t ReadReports(int fd) {
    std::int32_t count = 0, reported = 0;
    while (read(fd, &reported, sizeof reported) == sizeof reported) {
        EXPECT_EQ(reported, count);
        ++count;
    }
    return count;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);                                             // the first writer may die before creating it
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // leave the log as the crash left it
    sqlite3_stmt* statement = nullptr;
    std::string answer = "(no answer)";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
        answer = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

unsigned ChooseSeed() {
    const char* fixed = std::getenv("ROOFTOP_CRASH_SEED");
    return fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
}

TEST(KeyValueStoreCrash, EverySetThatReturnedSurvivesSigkill) {
    StorageTest::TempFolder folder;
    const std::string path = folder.File(KeyValueStore::kFileName);
    const unsigned seed = ChooseSeed();
    std::mt19937 random(seed);
    SCOPED_TRACE("ROOFTOP_CRASH_SEED=" + std::to_string(seed));
    std::vector<std::int32_t> acknowledged;  // per writer: how many of its sets returned
    int killsDuringStartup = 0;

    for (int writer = 0; writer < kKills; ++writer) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, writer, fds[1]);
        }
        close(fds[1]);
        // One kill in four may land while the writer is still opening (and recovering) the file.
        bool duringStartup = random() % 4 == 0;
        if (!duringStartup) {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, kStartupTimeoutMilliseconds), 1) << "writer " << writer << " never reported";
        }
        SleepMicroseconds(static_cast<long>(random() % kMaxKillDelayMicroseconds));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer " << writer << " ended by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        acknowledged.push_back(ReadReports(fds[0]));
        close(fds[0]);
        if (duringStartup) ++killsDuringStartup;

        ASSERT_EQ(IntegrityCheck(path), "ok") << "after killing writer " << writer;
        StoreOpenResult reopened = KeyValueStore::Open(path);
        ASSERT_EQ(reopened.Status, StoreOpenStatus::Opened) << "after killing writer " << writer;
        for (int w = 0; w <= writer; ++w) {
            for (std::int32_t i = 0; i < acknowledged[w]; ++i) {
                ASSERT_EQ(reopened.Store->GetInt(Key(w, i), -1), i)
                    << "writer " << w << " lost set " << i << " of " << acknowledged[w];
            }
        }
        // The set in flight at the kill may or may not have committed; none after it can have.
        EXPECT_FALSE(reopened.Store->HasKey(Key(writer, acknowledged[writer] + 1)));
    }

    std::int64_t total = 0;
    for (std::int32_t count : acknowledged) total += count;
    RecordProperty("kills", kKills);
    RecordProperty("acknowledgedSets", static_cast<int>(total));
    std::cout << "[ crash    ] " << kKills << " kills (" << killsDuringStartup << " while opening), " << total
              << " acknowledged sets all kept, seed " << seed << "\n";
}

}  // namespace
}  // namespace Engine
