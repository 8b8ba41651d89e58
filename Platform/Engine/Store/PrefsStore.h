#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Store/PrefsChangeLog.h"
#include "Engine/Store/PrefsChanges.h"
#include "Engine/Store/PrefsCheckpointer.h"
#include "Engine/Store/PrefsSql.h"

namespace engine {

// The persisted key-value store behind PlayerPrefs. It lives in one SQLite file, <folder>/prefs.sqlite,
// as prefs(key TEXT PRIMARY KEY, kind TEXT, value) with kind 'int', 'float' or 'string', so that a person
// can read and edit it with the sqlite3 shell, which shows every commit at any moment.
//
// Every value is loaded into memory when the store opens and reads never touch the disk. Writes change
// the values in memory and are remembered until Commit() writes them all in one transaction, in
// write-ahead-log mode with synchronous=NORMAL: a killed process keeps every commit and never corrupts
// the file. Whatever is not committed when the store is destroyed is lost, with a line that says so;
// the owner commits before letting it go.
//
// Checkpoints (copying the write-ahead log back into the database) never run inside a commit: SQLite's
// automatic ones are off, Flush() runs one (pause and quit), and a log that passes a length is
// checkpointed on a connection and a thread of their own.
//
// A file that is not a usable preferences database is moved aside to prefs.sqlite.corrupt-<unix time>
// and a fresh one is started. When the database can't be opened or written (a read-only folder, a full
// disk, something else in the file's place) the store says so in one line, keeps every change in memory
// and tries again at most once a retry interval; the changes reach the file once it can be written.
// The line comes again only when the trouble changes or ends.
//
// Each commit also numbers itself, in the database and in prefs.sqlite-commit beside it, so that an
// opening that finds the database behind the number (its write-ahead log damaged or deleted, or the
// file emptied, so the last commits were dropped) can say that changes were lost.
//
// An earlier version kept each commit in a change log beside the database, prefs.sqlite-changes;
// opening folds what one holds into the database once and removes it.
class PrefsStore {
public:
    static constexpr std::chrono::milliseconds kDefaultRetryInterval{2000};
    // SQLite's own length for its automatic checkpoints: about 4 MiB of pages.
    static constexpr int kDefaultCheckpointAtFrames = 1000;

    explicit PrefsStore(const std::filesystem::path& folder,
                        std::chrono::milliseconds retryInterval = kDefaultRetryInterval,
                        int checkpointAtFrames = kDefaultCheckpointAtFrames);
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
    // nothing when nothing changed. On failure it keeps the changes pending and returns false.
    bool Commit();
    // The same, once a frame: after a failure it waits out the retry interval before trying again.
    bool CommitWhenDue();
    // Commits, then checkpoints the write-ahead log into the database; for pause and quit, never a
    // frame. Returns whether the commit succeeded.
    bool Flush();
    bool dirty() const { return !pending_.empty(); }
    // Whether the last attempt to open or write the database failed.
    bool failing() const { return !trouble_.empty(); }
    // The checkpoints run off the frame so far.
    PrefsCheckpointer::Record backgroundCheckpoints() const;

private:
    using Value = PrefsValue;
    using Changes = PrefsChanges;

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
    int CheckCommitMark(bool foundEmpty);
    bool MoveAside(std::string_view reason);
    Changes TakeInChangeLog(Values& loaded);
    void SetChangeLogAside(std::string_view why, const std::string& problem) const;
    void ReportBadRecord(const PrefsChangeLog::Contents& contents) const;
    void RemoveChangeLog();
    bool CommitPending(bool waitAfterFailure);
    bool Reopen();
    void WriteToDatabase(int sequence);
    void WriteChanges(const Changes& changes);
    void CheckpointWhenLong();
    void ReportTrouble(std::string trouble);
    void ReportLostChanges() const;
    void Put(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::filesystem::path changeLog_;
    std::chrono::milliseconds retryInterval_;
    int checkpointAtFrames_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    // What went wrong at the last attempt, as reported; empty while the file opens and writes.
    std::string trouble_;
    prefs_sql::Database db_;
    // Prepared once per opened database and finalised before it closes.
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<CommitMark> mark_;
    // Made the first time the log grows long; it finishes before the database closes.
    std::unique_ptr<PrefsCheckpointer> checkpointer_;
    // The write-ahead log's length in pages after the last commit.
    int walFrames_ = 0;
    // The length at which the next checkpoint is asked for.
    int checkpointDueAt_;
    // The number of the last commit, or of the last change log record taken in.
    int lastSequence_ = 0;
    // An earlier version's change log waits to be removed until its changes are committed.
    bool changeLogTakenIn_ = false;
    // Whether this version has committed to the database: a change log beside it is then stale.
    bool writtenSinceChangeLog_ = false;
    Values values_;
    // Changes not on disk yet.
    Changes pending_;
};

}  // namespace engine
