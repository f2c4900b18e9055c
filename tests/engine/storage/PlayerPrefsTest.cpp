/*
 * Checks PlayerPrefs, a static front that forwards reads and writes to whichever KeyValueStore was
 * installed with SetStore. The installed store is process-wide state, so the tests set it
 * explicitly and the fixture clears it afterwards. Without a store, reads quietly give the
 * caller's default, while writes return false and the first failure logs an error. ErrorCapture
 * collects those errors so that the tests can count them.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace Engine {
namespace {

using StorageTest::ErrorCapture;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The tests own their stores and hand over a plain pointer, so it must be cleared before a
    // later test could reach a destroyed store.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, WithoutAStoreGetsAnswerDefaultsAndWritesFailLoggingOnce) {
    PlayerPrefs::SetStore(nullptr);
    ErrorCapture errors;
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "Ace"), "Ace");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(errors.Errors.empty()) << "reading defaults is not an error";

    EXPECT_FALSE(PlayerPrefs::SetInt("coins", 1));
    EXPECT_FALSE(PlayerPrefs::SetFloat("volume", 1.0f));
    EXPECT_FALSE(PlayerPrefs::SetString("name", "Bo"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::Save());
    // Six failed writes give a single error, and it names SetInt because that call came first.
    ASSERT_EQ(errors.Errors.size(), 1u);
    EXPECT_TRUE(errors.AnyMentions("SetInt"));
}

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStore) {
    auto store = KeyValueStore::OpenInMemory();
    PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(PlayerPrefs::Store(), store.get());
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 7));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.25f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ace"));
    // Read from the store itself, so a value held only in PlayerPrefs could not pass.
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ace");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(store->HasKey("name"));
}

TEST_F(PlayerPrefsTest, UninstallingTheStoreReportsTheNextWriteAgain) {
    auto store = KeyValueStore::OpenInMemory();
    ErrorCapture errors;
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetStore(store.get());
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::SetInt("d", 4);
    // The writes of a and c are the two errors; d stays quiet because c was already reported.
    EXPECT_EQ(errors.Errors.size(), 2u);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("c"));
}

}  // namespace
}  // namespace Engine
