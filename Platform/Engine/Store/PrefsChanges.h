#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

// Changes to the preference store, of one commit or of several merged in order: a delete-all comes
// first, then each key's last value (nullopt deletes the key).
struct PrefsChanges {
    bool deleteAll = false;
    std::map<std::string, std::optional<PrefsValue>, std::less<>> keys;

    bool empty() const { return !deleteAll && keys.empty(); }
    void Clear() {
        deleteAll = false;
        keys.clear();
    }
    // Adds changes made after these, as if both had been made in turn.
    void Merge(PrefsChanges later) {
        if (later.deleteAll) Clear();
        deleteAll = deleteAll || later.deleteAll;
        for (auto& [key, value] : later.keys) keys.insert_or_assign(key, std::move(value));
    }
    bool operator==(const PrefsChanges&) const = default;
};

}  // namespace engine
