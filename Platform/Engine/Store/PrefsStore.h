#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Store/PrefsChangeLog.h"

struct sqlite3;

namespace engine {

// The persisted key-value store behind PlayerPrefs. It lives in one SQLite file, <folder>/prefs.sqlite,
// as prefs(key TEXT PRIMARY KEY, kind TEXT, value) with kind 'int', 'float' or 'string', so that a person
// can read and edit it with the sqlite3 shell.
//
// Every value is loaded into memory when the store opens and reads never touch the disk. Writes change
// the values in memory and are remembered until Commit() puts them on disk: as one record appended to
// the change log prefs.sqlite-changes, which costs a fraction of a database transaction. The log is
// folded into the database in one transaction, and emptied, when it passes a size, at Flush() (pause
// and quit), when the store closes and when it opens (a killed run leaves its records there). The
// database also keeps the number of the last record it holds, so a fold cut short by a kill, before
// the log was emptied, applies nothing twice. Whatever is not committed when the store is destroyed is
// dropped, so the owner commits before letting it go.
//
// A file that is not a usable preferences database is moved aside, its change log with it, to
// prefs.sqlite.corrupt-<unix time> and a fresh one is started. When the database can't be opened or
// written (a read-only folder, a full disk, something else in the file's place) the store says so in
// one line, keeps every change (in memory, or in the change log while that takes them) and tries again
// at most once a retry interval; the changes reach the file once it can be written. The line comes
// again only when the trouble changes or ends. A change log that can't be written sends each commit
// straight to the database instead; one whose last record was cut short by a kill loses that record;
// one damaged further in keeps the records before the damage and is first copied to
// prefs.sqlite-changes.damaged-<unix time>.
//
// Each fold also numbers itself, in the database and in prefs.sqlite-commit beside it, so that an
// opening that finds the database behind the number (its write-ahead log damaged or deleted, so the
// last folds were dropped) can say that changes were lost.
class PrefsStore {
public:
    static constexpr std::chrono::milliseconds kDefaultRetryInterval{2000};
    // About a thousand frames' worth of a few changed keys each: a fold costs about one database commit.
    static constexpr std::size_t kDefaultFoldAtLogBytes = std::size_t{256} << 10;

    explicit PrefsStore(const std::filesystem::path& folder,
                        std::chrono::milliseconds retryInterval = kDefaultRetryInterval,
                        std::size_t foldAtLogBytes = kDefaultFoldAtLogBytes);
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

    // Puts every change since the last successful commit on disk and returns true; does nothing when
    // nothing changed. The changes go to the change log as one record, or when it can't take them
    // straight to the database in one transaction; when neither takes them they stay pending and it
    // returns false.
    bool Commit();
    // The same, once a frame: after the database failed it waits out the retry interval before
    // writing to it again.
    bool CommitWhenDue();
    // Commits and folds the change log into the database, which then holds everything; the log is
    // left empty. Returns false when the database could not be written.
    bool Flush();
    bool dirty() const { return !pending_.empty(); }
    // Whether the last attempt to open or write the database failed.
    bool failing() const { return !trouble_.empty(); }

private:
    using Value = PrefsChangeLog::Value;
    using Changes = PrefsChangeLog::Changes;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };

    using Values = std::map<std::string, Value, std::less<>>;
    struct Statements;
    class CommitMark;

    // Why opening failed; a corrupt file is moved aside, any other failure leaves the file alone.
    struct OpenFailure {
        std::string reason;
        bool corrupt;
    };

    std::optional<OpenFailure> Open(Values& loaded);
    std::optional<OpenFailure> TryOpen(Values& loaded);
    void OpenDatabase();
    void LoadValues(Values& loaded) const;
    int CheckCommitMark();
    bool MoveAside(std::string_view reason);
    void ReadChangeLog(Values& loaded);
    void ReplayRecords(const std::vector<PrefsChangeLog::Record>& records, Values& loaded);
    bool CopyChangeLogAside(const std::string& problem);
    bool CommitPending(bool waitAfterFailure);
    bool AppendToLog();
    bool FoldDue() const;
    bool Fold();
    void EmptyLog();
    bool Reopen();
    void WriteToDatabase(int sequence);
    void WriteChanges(const Changes& changes);
    void ReportTrouble(std::string trouble);
    void ReportLogTrouble(std::string trouble);
    static void ReportOnce(std::string& reported, std::string trouble, std::string_view ended);
    void Put(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::chrono::milliseconds retryInterval_;
    std::size_t foldAtLogBytes_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    // What went wrong at the last attempt, as reported; empty while the file opens and writes.
    std::string trouble_;
    // The same for the change log.
    std::string logTrouble_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    // Prepared once per opened database and finalised before it closes.
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<CommitMark> mark_;
    PrefsChangeLog log_;
    // False when the log could not be read or set aside at opening: it is left alone for this run.
    bool logInUse_ = false;
    // The number of the last record appended to the log, or of the last fold.
    int lastSequence_ = 0;
    Values values_;
    // Changes not on disk yet.
    Changes pending_;
    // Changes in the change log that the database does not hold yet.
    Changes unfolded_;
};

}  // namespace engine
