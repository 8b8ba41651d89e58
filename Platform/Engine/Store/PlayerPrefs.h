#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// The game's static door to the preference store that the world has put in use. Without a store, reads
// return their defaults and every write logs an error and is dropped. Main thread only.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // The store is not owned: whoever sets it keeps it alive until it is replaced or set back to null.
    static void Use(PrefsStore* store);
    static PrefsStore* current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending changes to the database now, in one transaction.
    static void Save();
};

}  // namespace engine
