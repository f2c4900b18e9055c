#pragma once
// Static access to the game's current key-value store, which the app installs at start-up.
// With no store installed, gets answer their defaults and writes do nothing; the first write
// (after each uninstall) logs an error. The store is not owned. Main thread only.

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class KeyValueStore;

class PlayerPrefs {
public:
    // Installs the store every call uses; nullptr uninstalls. The store must outlive its installation.
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    // See KeyValueStore::GetIntIn: a value out of [min, max] or of another type is logged and repaired.
    static int GetIntIn(const std::string& key, int defaultValue, int min, int max);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    // False when the write was not saved (see KeyValueStore) or no store is installed.
    static bool SetInt(const std::string& key, int value);
    // All the keys or none of them (one transaction).
    static bool SetInts(const std::vector<std::pair<std::string, int>>& values);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();
};

}  // namespace Engine
