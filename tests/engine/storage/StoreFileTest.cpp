/*
 * Exercises how KeyValueStore treats what it finds on disk: damaged files, an empty file, a folder
 * in the file's place and paths that cannot exist. The parameterised test writes the bytes of one
 * damaged case, opens the store over them and expects the original to be kept aside unchanged next
 * to a working fresh store. The single tests cover the other outcomes, including the fallback to
 * memory in OpenInFolder. Every test works in its own TempFolder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <sqlite3.h>

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using StorageTest::ErrorCapture;
using StorageTest::HasBytes;
using StorageTest::ReadBytes;
using StorageTest::TempFolder;
using StorageTest::WriteBytes;

constexpr std::size_t kPageBytes = 4096;  // SQLite's default page size

// The standard fixes the sequence mt19937 gives for a seed, so a second call with the same
// arguments rebuilds the bytes a test expects to find.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A sound store file of several pages, written and closed by the store itself.
const std::string& SoundDatabaseBytes() {
    // Built once, on the first call, and shared by the cases that cut or overwrite it. The 300
    // values of 64 characters alone take 19,200 bytes, more than four pages of 4096, so those
    // edits fall inside the file.
    static const std::string bytes = [] {
        TempFolder folder;
        std::string path = folder.File("source.db");
        {
            // The store must be closed before ReadBytes, or recent writes might not yet be in the
            // main file.
            auto store = KeyValueStore::Open(path).Store;
            for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(64, 'a' + i % 26));
        }
        return ReadBytes(path);
    }();
    return bytes;
}

// A healthy SQLite file made without KeyValueStore. It shows that a readable database whose prefs
// table does not fit counts as damaged too.
std::string ForeignDatabaseBytes() {
    TempFolder folder;
    std::string path = folder.File("foreign.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('ace', 9)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

struct DamagedCase {
    const char* name;
    // A function rather than the bytes themselves, so the contents are built when a test runs and
    // not during static initialisation.
    std::string (*bytes)();
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

// The header literal is given a length of 16 to include its terminating null, which is part of
// SQLite's file signature. The cuts leave 8192 bytes, two whole pages, and 5096 bytes, which end
// 1000 bytes into the second page. The overwritten page covers bytes 8192 to 12287, so the first
// page and the file size stay intact.
const DamagedCase kDamagedCases[] = {
    {"RandomBytes", [] { return RandomBytes(kPageBytes, 1); }},
    {"ShortTextFile", [] { return std::string("coins=1250\nvolume=0.5\n"); }},
    {"DatabaseHeaderThenGarbage", [] { return std::string("SQLite format 3", 16) + RandomBytes(kPageBytes - 16, 2); }},
    {"TruncatedAtAPageBoundary", [] { return SoundDatabaseBytes().substr(0, 2 * kPageBytes); }},
    {"TruncatedMidPage", [] { return SoundDatabaseBytes().substr(0, kPageBytes + 1000); }},
    {"OverwrittenPage",
     [] { return std::string(SoundDatabaseBytes()).replace(2 * kPageBytes, kPageBytes, RandomBytes(kPageBytes, 3)); }},
    {"ForeignPrefsTable", ForeignDatabaseBytes},
};

class DamagedStoreFileTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    TempFolder _folder;
    // Initialised from _folder, so it must stay declared after it.
    std::string _path = _folder.File(KeyValueStore::kFileName);
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFileTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return info.param.name; });

TEST_P(DamagedStoreFileTest, IsKeptAsideWithItsBytesAndAFreshStoreStarts) {
    const std::string original = GetParam().bytes();
    ASSERT_FALSE(original.empty());
    WriteBytes(_path, original);
    ErrorCapture errors;

    StoreOpenResult result = KeyValueStore::Open(_path);

    ASSERT_EQ(result.Status, StoreOpenStatus::RecoveredFromDamagedFile);
    ASSERT_TRUE(result.Store);
    EXPECT_THAT(fs::path(result.MovedAsidePath).filename().string(),
                ::testing::MatchesRegex("prefs\\.db\\.corrupt-[0-9]{8}T[0-9]{6}Z"));
    EXPECT_EQ(fs::path(result.MovedAsidePath).parent_path(), fs::path(_folder.Path()));
    EXPECT_TRUE(HasBytes(result.MovedAsidePath, original));
    EXPECT_TRUE(errors.AnyMentions(_path)) << "the error names the damaged file";
    EXPECT_TRUE(errors.AnyMentions(result.MovedAsidePath)) << "and where it was kept";
    // The sound database holds key0, so old contents leaking into the new store would show here in
    // the cases cut from it.
    EXPECT_FALSE(result.Store->HasKey("key0"));
    EXPECT_TRUE(result.Store->SetInt("coins", 5));

    // Closing and opening again shows that the replacement reached the disk and is accepted as a
    // sound file.
    result.Store.reset();
    StoreOpenResult reopened = KeyValueStore::Open(_path);
    ASSERT_EQ(reopened.Status, StoreOpenStatus::Opened);
    EXPECT_EQ(reopened.Store->GetInt("coins"), 5);
}

TEST(StoreFile, ZeroLengthFileIsAnEmptyDatabaseAndStaysInPlace) {
    TempFolder folder;
    std::string path = folder.File(KeyValueStore::kFileName);
    WriteBytes(path, "");
    StoreOpenResult result = KeyValueStore::Open(path);
    ASSERT_EQ(result.Status, StoreOpenStatus::Opened);
    EXPECT_TRUE(result.MovedAsidePath.empty());
    EXPECT_TRUE(result.Store->SetInt("coins", 1));
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
}

TEST(StoreFile, LogAndSharedMemoryFilesMoveWithTheDamagedFile) {
    TempFolder folder;
    std::string path = folder.File(KeyValueStore::kFileName);
    const std::string main = RandomBytes(kPageBytes, 6), log = RandomBytes(1000, 4);
    WriteBytes(path, main);
    // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes.
    // Left behind, the old log would sit next to a new database it does not belong to.
    WriteBytes(path + "-wal", log);
    WriteBytes(path + "-shm", RandomBytes(500, 5));
    ErrorCapture errors;

    StoreOpenResult result = KeyValueStore::Open(path);

    ASSERT_EQ(result.Status, StoreOpenStatus::RecoveredFromDamagedFile);
    EXPECT_TRUE(HasBytes(result.MovedAsidePath, main));
    EXPECT_TRUE(HasBytes(result.MovedAsidePath + "-wal", log));
    EXPECT_TRUE(fs::exists(result.MovedAsidePath + "-shm"));  // an index SQLite rebuilds from the log
    EXPECT_TRUE(result.Store->SetInt("coins", 2));
    // Holds whether or not the fresh store has a log of its own, since a missing file reads as
    // empty.
    EXPECT_FALSE(HasBytes(path + "-wal", log));
}

TEST(StoreFile, ASecondDamagedFileIsKeptUnderItsOwnName) {
    TempFolder folder;
    std::string path = folder.File(KeyValueStore::kFileName);
    ErrorCapture errors;
    WriteBytes(path, RandomBytes(kPageBytes, 7));
    // The result is a temporary, so its store closes at the end of this statement, before the path
    // is overwritten. Both opens may fall within one second, which the time stamp alone could not
    // tell apart.
    std::string first = KeyValueStore::Open(path).MovedAsidePath;
    WriteBytes(path, RandomBytes(kPageBytes, 8));
    std::string second = KeyValueStore::Open(path).MovedAsidePath;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(HasBytes(first, RandomBytes(kPageBytes, 7)));
    EXPECT_TRUE(HasBytes(second, RandomBytes(kPageBytes, 8)));
}

TEST(StoreFile, APathInsideAFileFailsWithAnErrorNamingIt) {
    TempFolder folder;
    WriteBytes(folder.File("blocker"), "not a folder");
    std::string path = folder.File("blocker/prefs.db");
    ErrorCapture errors;
    StoreOpenResult result = KeyValueStore::Open(path);
    EXPECT_EQ(result.Status, StoreOpenStatus::Failed);
    EXPECT_FALSE(result.Store);
    EXPECT_TRUE(errors.AnyMentions(path));
}

TEST(StoreFile, AFolderWhereTheFileShouldBeIsLeftAlone) {
    TempFolder folder;
    std::string path = folder.File(KeyValueStore::kFileName);
    // A folder is not a damaged store, so it must be neither renamed nor replaced.
    fs::create_directory(path);
    ErrorCapture errors;
    EXPECT_EQ(KeyValueStore::Open(path).Status, StoreOpenStatus::Failed);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(errors.AnyMentions(path));
}

TEST(StoreFile, OpenInFolderCreatesTheFolderAndItsFile) {
    TempFolder folder;
    std::string dataFolder = folder.File("data/rooftop");
    auto store = KeyValueStore::OpenInFolder(dataFolder);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(fs::path(store->Path()), fs::path(dataFolder) / KeyValueStore::kFileName);
    EXPECT_TRUE(fs::exists(store->Path()));
}

TEST(StoreFile, OpenInFolderFallsBackToMemoryWhenTheFolderCannotBeUsed) {
    TempFolder folder;
    WriteBytes(folder.File("blocker"), "not a folder");
    // A plain file, a path below that file and an empty path: none of them can serve as the data
    // folder.
    for (const std::string& dataFolder : {folder.File("blocker"), folder.File("blocker/rooftop"), std::string()}) {
        SCOPED_TRACE(dataFolder);
        // Created anew in each pass, so an error about an earlier path cannot satisfy a later
        // check.
        ErrorCapture errors;
        auto store = KeyValueStore::OpenInFolder(dataFolder);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_TRUE(store->SetInt("coins", 3));
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_TRUE(errors.AnyMentions("in memory"));
        if (!dataFolder.empty()) {
            EXPECT_TRUE(errors.AnyMentions(dataFolder));
        }
    }
    EXPECT_EQ(ReadBytes(folder.File("blocker")), "not a folder");
}

}  // namespace
}  // namespace Engine
