/*
 * Passes typed reads and writes to PlayerPrefs after GetKey has given the key its stored form. The
 * caller's default goes along with each read. CountAfter stores nothing: it works out the next
 * count, and the caller writes it back.
 */
#include "Ludrex/Scripts/Abstracts/ADataManager.h"

#include <limits>
#include <string>

#include "Engine/Store/PlayerPrefs.h"

using engine::PlayerPrefs;

std::string ADataManager::GetKey(std::string_view key) {
    // The version follows the key without a separator. Changing the version or the prefix makes
    // values stored under the old keys unreachable through these accessors.
    return std::string(_prefix).append(key).append(std::to_string(_version));
}

bool ADataManager::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(GetKey(key));
}
void ADataManager::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion) {
    // A call without the flag does nothing and logs nothing.
    if (forceDeletion) PlayerPrefs::DeleteAll();
}

void ADataManager::ForceSave() {
    PlayerPrefs::Save();
}

int ADataManager::GetInt(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue);
}
void ADataManager::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(GetKey(key), value);
}

int ADataManager::CountAfter(std::string_view key, int count) {
    // Tested before the addition, because adding 1 to the largest int is undefined behaviour in
    // C++.
    if (count == std::numeric_limits<int>::max()) {
        engine::Debug::LogError("ADataManager: the count " + GetKey(key) +
                                " is at the largest int; it stays at " + std::to_string(count));
        return count;
    }
    // A stored -3 gives 1 and not -2, as if this were the first count.
    if (count < 0) {
        engine::Debug::LogError("ADataManager: the count " + GetKey(key) + " holds " + std::to_string(count) +
                                ", which no count can be; it starts again from 1");
        return 1;
    }
    return count + 1;
}

// A stored 2 therefore reads as false even when the default is true.
bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
    // Only a stored 1 is true; the default goes through the same test.
    return PlayerPrefs::GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(GetKey(key), value ? 1 : 0);
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
    return PlayerPrefs::GetString(GetKey(key), value);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(GetKey(key), value);
}
