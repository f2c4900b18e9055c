#pragma once
// Static access to the game's current key-value store, which the app installs at start-up.
// With no store installed, gets answer their defaults and writes do nothing; the first write
// (after each uninstall) logs an error. The store is not owned. Main thread only.

#include <string>

namespace Engine {

class KeyValueStore;

class PlayerPrefs {
public:
    // Installs the store every call uses; nullptr uninstalls. The store must outlive its installation.
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    // False when the write failed or no store is installed.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();
};

}  // namespace Engine
