/*
 * Forwards static preference calls to the one installed store, held in a file-wide pointer. Reads
 * test that pointer themselves and quietly answer the caller's default, while writes and Save
 * fetch it through WritableStore, which reports a missing store. Nothing is queued, so a value set
 * before SetStore is dropped, not applied later.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {
namespace {

KeyValueStore* currentStore = nullptr;
bool reportedMissingStore = false;

// The store for a write, or null after logging (once per uninstall) that there is none.
KeyValueStore* WritableStore(const char* operation) {
    if (currentStore) return currentStore;
    // One flag serves all the writing calls: after SetInt has logged, a Save without a store
    // returns false silently.
    if (!reportedMissingStore) {
        reportedMissingStore = true;
        Debug::LogError(std::string("PlayerPrefs: ") + operation +
                        " ignored: no store is installed (PlayerPrefs::SetStore)");
    }
    return nullptr;
}

}  // namespace

void PlayerPrefs::SetStore(KeyValueStore* store) {
    currentStore = store;
    // Cleared on installing as well as uninstalling, so the next gap without a store is reported
    // again.
    reportedMissingStore = false;
}

KeyValueStore* PlayerPrefs::Store() {
    return currentStore;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return currentStore ? currentStore->GetInt(key, defaultValue) : defaultValue;
}

int PlayerPrefs::GetIntIn(const std::string& key, int defaultValue, int min, int max) {
    // Without a store the default comes back unclamped: a default of 12 with the range 0 to 10
    // answers 12.
    return currentStore ? currentStore->GetIntIn(key, defaultValue, min, max) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return currentStore ? currentStore->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return currentStore ? currentStore->GetString(key, defaultValue) : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    // False can also mean that no store is installed, so it does not prove that the key was never
    // saved.
    return currentStore && currentStore->HasKey(key);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    KeyValueStore* store = WritableStore("SetInt");
    return store && store->SetInt(key, value);
}

bool PlayerPrefs::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    KeyValueStore* store = WritableStore("SetInts");
    return store && store->SetInts(values);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    KeyValueStore* store = WritableStore("SetFloat");
    return store && store->SetFloat(key, value);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    KeyValueStore* store = WritableStore("SetString");
    return store && store->SetString(key, value);
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    KeyValueStore* store = WritableStore("DeleteKey");
    return store && store->DeleteKey(key);
}

bool PlayerPrefs::DeleteAll() {
    KeyValueStore* store = WritableStore("DeleteAll");
    return store && store->DeleteAll();
}

bool PlayerPrefs::Save() {
    KeyValueStore* store = WritableStore("Save");
    return store && store->Save();
}

}  // namespace Engine
