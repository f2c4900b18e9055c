/*
 * Checks the everyday behaviour of the key-value store: values come back exactly as set, missing
 * or mismatched keys answer the default, and unusual keys stay apart from each other. The
 * parameterised cases run once against a store in memory and once against a file in a temporary
 * folder, so both backings have to answer alike. A second fixture covers what needs a real file:
 * reopening, the write-ahead log, and rows written through a separate SQLite connection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include <sqlite3.h>

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {
namespace {

using StorageTest::TempFolder;

enum class Backing { Memory, File };

class KeyValueStoreTest : public ::testing::TestWithParam<Backing> {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can use _store
    // without checking it for null.
    void SetUp() override {
        if (GetParam() == Backing::Memory) {
            _store = KeyValueStore::OpenInMemory();
        } else {
            StoreOpenResult result = KeyValueStore::Open(_folder.File(KeyValueStore::kFileName));
            ASSERT_EQ(result.Status, StoreOpenStatus::Opened);
            _store = std::move(result.Store);
        }
        ASSERT_TRUE(_store);
    }

    // Declared before _store so that it is destroyed after it: the store closes its file while the
    // folder object still exists.
    TempFolder _folder;
    std::unique_ptr<KeyValueStore> _store;
};

// The lambda names the instances, giving test names that end in /InMemory or /OnFile instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Backings, KeyValueStoreTest, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& info) { return info.param == Backing::Memory ? "InMemory" : "OnFile"; });

TEST_P(KeyValueStoreTest, IntsRoundTripAcrossTheirWholeRange) {
    for (int value : {0, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        ASSERT_TRUE(_store->SetInt("score", value));
        // The default 7 is not among the values, so a read that fell back to it would fail.
        EXPECT_EQ(_store->GetInt("score", 7), value);
    }
}

TEST_P(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 64.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        ASSERT_TRUE(_store->SetFloat("volume", value));
        float read = _store->GetFloat("volume", 7.0f);
        EXPECT_EQ(read, value);
        // -0.0f equals 0.0f under ==, so only the sign bit shows whether the minus survived. NaN
        // equals nothing, itself included, and has its own test below.
        EXPECT_EQ(std::signbit(read), std::signbit(value));
    }
}

TEST_P(KeyValueStoreTest, StringsRoundTripByteForByte) {
    // The string with a zero byte is given its length, 3 + 1 + 6 = 10, because building it from
    // the literal alone would stop at the zero. The empty string must come back as "" and not as
    // the default, which shows that it counts as a stored value.
    const std::string values[] = {"",
                                  "Rooftop",
                                  std::string("nul\0inside", 10),
                                  "ünïcødé 漢字 🎯",
                                  "'); DROP TABLE prefs; --",
                                  std::string(1 << 20, 'x'),
                                  "\xff\xfe not utf-8"};
    for (const std::string& value : values) {
        ASSERT_TRUE(_store->SetString("name", value));
        EXPECT_EQ(_store->GetString("name", "default"), value);
    }
}

TEST_P(KeyValueStoreTest, MissingKeysAnswerTheirDefaults) {
    EXPECT_FALSE(_store->HasKey("absent"));
    EXPECT_EQ(_store->GetInt("absent", 5), 5);
    EXPECT_EQ(_store->GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(_store->GetString("absent", "none"), "none");
    EXPECT_EQ(_store->GetInt("absent"), 0);
    EXPECT_EQ(_store->GetString("absent"), "");
}

// What each getter answers for a key written with another type.
struct CrossTypeCase {
    const char* name;
    void (*write)(KeyValueStore&);
    int asInt;             // with default -9
    float asFloat;         // with default -9.0f
    std::string asString;  // with default "default"
};

TEST_P(KeyValueStoreTest, ReadingAKeyAsAnotherTypeConvertsOnlyIntToFloat) {
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies midway between 16777216 and
    // 16777218, and rounding to even gives 16777216, while GetInt still returns the exact number.
    // A float is never read as an int, nor the string "12" as a number.
    const CrossTypeCase cases[] = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 3); }, 3, 3.0f, "default"},
        {"large int rounds to nearest float", [](KeyValueStore& s) { s.SetInt("k", 16777217); }, 16777217, 16777216.0f,
         "default"},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, -9, 2.5f, "default"},
        {"numeric string", [](KeyValueStore& s) { s.SetString("k", "12"); }, -9, -9.0f, "12"},
    };
    for (const CrossTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row writes the same key, so each one also relies on a set replacing the value and
        // type left by the row before.
        c.write(*_store);
        EXPECT_EQ(_store->GetInt("k", -9), c.asInt);
        EXPECT_EQ(_store->GetFloat("k", -9.0f), c.asFloat);
        EXPECT_EQ(_store->GetString("k", "default"), c.asString);
    }
}

// A key holds one value of one type. After each set the getter for the old type answers its
// default, not the value it used to read.
TEST_P(KeyValueStoreTest, SettingAnotherTypeReplacesTheOldValue) {
    ASSERT_TRUE(_store->SetInt("k", 1));
    ASSERT_TRUE(_store->SetString("k", "one"));
    EXPECT_EQ(_store->GetString("k"), "one");
    EXPECT_EQ(_store->GetInt("k", -1), -1);
    ASSERT_TRUE(_store->SetFloat("k", 1.5f));
    EXPECT_EQ(_store->GetFloat("k"), 1.5f);
    EXPECT_EQ(_store->GetString("k", "gone"), "gone");
}

// A refused set must answer false, leave 0.75 in place and report an error that names the key.
TEST_P(KeyValueStoreTest, NanIsRefusedAndTheOldValueKept) {
    StorageTest::ErrorCapture errors;
    ASSERT_TRUE(_store->SetFloat("sensitivity", 0.75f));
    EXPECT_FALSE(_store->SetFloat("sensitivity", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(_store->GetFloat("sensitivity"), 0.75f);
    EXPECT_TRUE(errors.AnyMentions("'sensitivity'"));
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    _store->SetInt("a", 1);
    _store->SetInt("b", 2);
    EXPECT_TRUE(_store->DeleteKey("a"));
    // Deleting a key that does not exist counts as success, so callers need not ask HasKey first.
    EXPECT_TRUE(_store->DeleteKey("never set"));
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_EQ(_store->GetInt("a", -1), -1);
    EXPECT_EQ(_store->GetInt("b"), 2);
}

TEST_P(KeyValueStoreTest, DeleteAllRemovesEveryKeyAndTheStoreStaysUsable) {
    _store->SetInt("a", 1);
    _store->SetString("b", "two");
    EXPECT_TRUE(_store->DeleteAll());
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_FALSE(_store->HasKey("b"));
    // Setting a key again after DeleteAll shows that the rows were removed but the store's table
    // still works.
    EXPECT_TRUE(_store->SetInt("a", 3));
    EXPECT_EQ(_store->GetInt("a"), 3);
}

TEST_P(KeyValueStoreTest, KeysAreMatchedExactlyWhateverCharactersTheyHold) {
    const std::string keys[] = {"'",
                                "\"",
                                "a' OR '1'='1",
                                "'; DROP TABLE prefs; --",
                                "%",
                                "_",
                                "?1",
                                ":key",
                                "ключ",
                                "鍵🔑",
                                "",
                                " padded ",
                                std::string("nul\0one", 7),
                                std::string("nul\0two", 7),
                                "Score",
                                "score"};
    // All keys are set before any is read, each to its own index. If two were treated as one, such
    // as "Score" and "score" or the two that differ only after a zero byte, the later set would
    // overwrite the earlier and its index would not match.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) ASSERT_TRUE(_store->SetInt(keys[i], i));
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        EXPECT_EQ(_store->GetInt(keys[i], -1), i) << "key #" << i;
    EXPECT_FALSE(_store->HasKey("anything"));  // neither a LIKE pattern nor an injected OR matches
    // This would be true if keys were cut off at their first zero byte.
    EXPECT_FALSE(_store->HasKey("nul"));
    // Taken as a pattern, "%" would match every key, so "_" still being there shows that deletes
    // match exactly too.
    ASSERT_TRUE(_store->DeleteKey("%"));
    EXPECT_TRUE(_store->HasKey("_"));
}

TEST_P(KeyValueStoreTest, SaveSucceedsWithEverythingAlreadyCommitted) {
    _store->SetInt("level", 4);
    // Save answers true for a store in memory as well, although there is no file to write to.
    EXPECT_TRUE(_store->Save());
    EXPECT_EQ(_store->GetInt("level"), 4);
}

class KeyValueStoreFileTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> OpenStore() {
        StoreOpenResult result = KeyValueStore::Open(_path);
        // This is an EXPECT because GoogleTest's ASSERT macros return void and cannot be used in a
        // function that returns a value. Callers therefore check the pointer themselves before
        // using it.
        EXPECT_EQ(result.Status, StoreOpenStatus::Opened);
        return std::move(result.Store);
    }

    // Runs sql on its own connection and answers the first column of its first row as text.
    std::string QueryRaw(const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(_path.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        std::string answer;
        // One step is enough for an INSERT too: it runs to its end and commits by itself, but
        // yields no row, so the answer stays empty.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The column text is null for an SQL NULL, and a std::string must not be assigned from
            // a null pointer.
            answer = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return answer;
    }

    TempFolder _folder;
    // Initialised from _folder, so it has to stay declared after it.
    std::string _path = _folder.File(KeyValueStore::kFileName);
};

TEST_F(KeyValueStoreFileTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope closes this store, so the values read below come from the file and not
        // from anything the first store still held.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("coins", 1250);
        store->SetFloat("volume", -12.5f);
        store->SetString("name", "Ace");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 1250);
    EXPECT_EQ(store->GetFloat("volume"), -12.5f);
    EXPECT_EQ(store->GetString("name"), "Ace");
    EXPECT_FALSE(store->HasKey("deleted"));
}

TEST_F(KeyValueStoreFileTest, FileUsesTheWriteAheadLogAndSaveEmptiesIt) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // QueryRaw opens and closes its own connection while the store is still open. It is therefore
    // not the last one to close, and SQLite does not clear the log because of it.
    EXPECT_EQ(QueryRaw("PRAGMA journal_mode"), "wal");
    store->SetInt("level", 3);
    EXPECT_GT(std::filesystem::file_size(_path + "-wal"), 0u);
    EXPECT_TRUE(store->Save());
    // Save moves the logged changes into the main file and cuts the log to zero bytes; the log
    // file itself stays. The query on the next line then finds the row with nothing left in the
    // log.
    EXPECT_EQ(std::filesystem::file_size(_path + "-wal"), 0u);
    EXPECT_EQ(QueryRaw("SELECT value FROM prefs WHERE key = 'level'"), "3");
}

TEST_F(KeyValueStoreFileTest, AnIntegerBeyondIntRangeWrittenElsewhereAnswersTheDefaultForGetInt) {
    // Opens the store just to have the prefs table created, then closes it before the row is
    // inserted from outside.
    OpenStore().reset();
    QueryRaw("INSERT INTO prefs (key, value) VALUES ('big', 1099511627776)");
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // 1099511627776 is 2^40, too large for an int. GetInt answers the default instead of clamping
    // or wrapping, unlike GetIntIn, which brings a number into its range. As a power of two it
    // fits a float exactly, so GetFloat can be compared with ==.
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetFloat("big"), 1099511627776.0f);
}

}  // namespace
}  // namespace Engine
