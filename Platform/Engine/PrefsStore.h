#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The persisted key-value store behind PlayerPrefs. It lives in one SQLite file, <folder>/prefs.sqlite,
// as prefs(key TEXT PRIMARY KEY, kind TEXT, value) with kind 'int', 'float' or 'string', so that a person
// can read and edit it with the sqlite3 shell.
//
// Every value is loaded into memory when the store opens and reads never touch the disk. Writes change
// the values in memory and are remembered until Commit() writes them all in one transaction; whatever is
// not committed when the store is destroyed is dropped, so the owner commits before letting it go.
//
// A file that is not a usable preferences database is moved aside to prefs.sqlite.corrupt-<unix time>
// and a fresh one is started. When no database can be opened at all the store keeps working in memory
// and every Commit() reports that nothing could be saved.
class PrefsStore {
public:
    explicit PrefsStore(const std::filesystem::path& folder);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key that holds another kind of value reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Setting a key replaces its value whatever kind it held before.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful commit in one transaction and returns true; does
    // nothing when nothing changed. On failure it logs an error, keeps the changes pending for the next
    // commit and returns false.
    bool Commit();
    bool dirty() const { return deleteAllPending_ || !pending_.empty(); }

private:
    using Value = std::variant<int, float, std::string>;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };

    // Why opening failed; a corrupt file is moved aside, any other failure leaves the file alone.
    struct OpenFailure {
        std::string reason;
        bool corrupt;
    };

    std::optional<OpenFailure> TryOpen();
    void OpenDatabase();
    void LoadValues();
    bool MoveAside(std::string_view reason);
    void WritePending();
    void Put(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    std::map<std::string, Value, std::less<>> values_;
    // Per key, the value to write or nullopt to delete it; applied after the delete-all, if one is pending.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool deleteAllPending_ = false;
};

}  // namespace engine
