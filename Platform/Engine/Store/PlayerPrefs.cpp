/*
 * Forwards preference calls to a single store pointer shared by the whole process. Reads check the
 * pointer themselves and fall back quietly, while writes fetch it through StoreForWrite, which
 * reports a missing store. Use has to supply a store before any write can be kept.
 */
#include "Engine/Store/PlayerPrefs.h"

#include "Engine/Runtime/Debug.h"
#include "Engine/Store/PrefsStore.h"

namespace engine {

namespace {

PrefsStore* currentStore = nullptr;

// The store a write goes to; without one the write is reported, naming the call, and dropped.
PrefsStore* StoreForWrite(std::string_view call) {
    if (!currentStore) {
        Debug::LogError("PlayerPrefs." + std::string(call) + ": no preference store is in use; dropped");
    }
    return currentStore;
}

// The call text is built only when there is no store, so an ordinary write pays nothing for it.
// SetInt with the key "gold" is then reported as "PlayerPrefs.SetInt('gold')".
PrefsStore* StoreForWrite(std::string_view operation, std::string_view key) {
    return currentStore ? currentStore
                        : StoreForWrite(std::string(operation) + "('" + std::string(key) + "')");
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
    currentStore = store;
}

PrefsStore* PlayerPrefs::current() {
    return currentStore;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return currentStore ? currentStore->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return currentStore ? currentStore->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return currentStore ? currentStore->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    // Without a store this is false for every key, in line with the getters returning their
    // defaults.
    return currentStore && currentStore->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* store = StoreForWrite("SetInt", key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* store = StoreForWrite("SetFloat", key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = StoreForWrite("SetString", key)) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = StoreForWrite("DeleteKey", key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    // With no key to name, this takes the overload that reports the call name alone.
    if (PrefsStore* store = StoreForWrite("DeleteAll")) store->DeleteAll();
}

void PlayerPrefs::Save() {
    // Without a store, Save is reported like any other write.
    if (PrefsStore* store = StoreForWrite("Save")) store->Commit();
}

}  // namespace engine
