#include "Engine/Store/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "Engine/Runtime/Debug.h"
#include "Engine/Store/PrefsChangeLog.h"
#include "Engine/Store/PrefsSql.h"

namespace engine {

using namespace prefs_sql;

namespace {

namespace fs = std::filesystem;

// Someone reading the file with the sqlite3 shell may hold a lock for a moment; wait that out rather
// than fail, but never stall the game for long.
constexpr int kBusyTimeoutMs = 500;

constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kDeleteOne = "DELETE FROM prefs WHERE key = ?1";

// Each commit's number lives in the database header's user version, which the sqlite3 shell leaves
// alone, and in this file beside the database.
constexpr std::string_view kCommitMarkSuffix = "-commit";
// Wide enough for any int with its sign, so that writing one always covers the last.
constexpr std::size_t kCommitMarkWidth = 11;
constexpr std::string_view kChangeLogSuffix = "-changes";
// In the database header's application id once this version, which keeps no change log, has
// committed to it: a change log found beside it after that is older than the database.
constexpr int kApplicationId = 0x50524546;

// <file>.<why>-<unix time>, with a counter added if an earlier copy from the same second is there.
fs::path AsideName(const fs::path& file, std::string_view why) {
    const std::string base =
        file.string() + "." + std::string(why) + "-" + std::to_string(std::time(nullptr));
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 1; fs::exists(candidate, ignored); ++n) candidate = base + "." + std::to_string(n);
    return candidate;
}

// Whether a record numbered `sequence` was appended after the commit numbered `folded`. Numbers wrap
// from the largest int to 1, so "after" means less than half the way round ahead.
bool IsAfter(int sequence, int folded) {
    constexpr std::int64_t kRange = std::numeric_limits<int>::max();
    const std::int64_t ahead = ((std::int64_t{sequence} - folded) % kRange + kRange) % kRange;
    return ahead > 0 && ahead < kRange / 2;
}

// The wal hook replaces SQLite's automatic checkpoints, which would run inside a commit.
int NoteWalLength(void* frames, sqlite3* /*db*/, const char* /*name*/, int length) {
    *static_cast<int*>(frames) = length;
    return SQLITE_OK;
}

}  // namespace

// The statements of a commit, prepared when the database opens.
struct PrefsStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(Prepare(db, "BEGIN IMMEDIATE")),
          commit(Prepare(db, "COMMIT")),
          rollback(Prepare(db, "ROLLBACK")),
          deleteAll(Prepare(db, "DELETE FROM prefs")),
          upsert(Prepare(db, kUpsert)),
          deleteOne(Prepare(db, kDeleteOne)) {}

    Statement begin, commit, rollback, deleteAll, upsert, deleteOne;
    int commitNumber = 0;  // the database's, as of the last commit
};

// prefs.sqlite-commit: the number of the last commit, as fixed-width decimal text, written in place.
class PrefsStore::CommitMark {
public:
    explicit CommitMark(const fs::path& file) : fd_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~CommitMark() {
        if (fd_ >= 0) close(fd_);
    }
    CommitMark(const CommitMark&) = delete;
    CommitMark& operator=(const CommitMark&) = delete;

    // None when the file is new, empty or unreadable: then there is nothing to compare.
    std::optional<int> Read() const {
        std::array<char, kCommitMarkWidth> text{};
        if (fd_ < 0 || pread(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            return std::nullopt;
        }
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return number;
    }

    // Best effort: a mark that could not be written only makes the next check find nothing lost.
    void Write(int number) const {
        if (fd_ < 0) return;
        std::array<char, kCommitMarkWidth + 1> text{};
        std::snprintf(text.data(), text.size(), "%011d", number);
        [[maybe_unused]] const ssize_t written = pwrite(fd_, text.data(), kCommitMarkWidth, 0);
    }

private:
    int fd_;
};

PrefsStore::PrefsStore(const std::filesystem::path& folder, std::chrono::milliseconds retryInterval,
                       int checkpointAtFrames)
    : file_(folder / "prefs.sqlite"),
      changeLog_(file_.string() + std::string(kChangeLogSuffix)),
      retryInterval_(retryInterval),
      checkpointAtFrames_(checkpointAtFrames),
      checkpointDueAt_(checkpointAtFrames) {
    if (const std::optional<OpenFailure> failure = Open(values_)) {
        ReportTrouble("cannot open " + file_.string() + " (" + failure->reason +
                      "); preferences are kept in memory until it can be written");
        return;
    }
    pending_ = TakeInChangeLog(values_);
    Commit();
}

// The background checkpoints finish first, so that closing the database checkpoints what is left.
PrefsStore::~PrefsStore() {
    ReportLostChanges();
    checkpointer_.reset();
}

std::optional<PrefsStore::OpenFailure> PrefsStore::Open(Values& loaded) {
    std::optional<OpenFailure> failure = TryOpen(loaded);
    if (failure && failure->corrupt && MoveAside(failure->reason)) failure = TryOpen(loaded);
    return failure;
}

std::optional<PrefsStore::OpenFailure> PrefsStore::TryOpen(Values& loaded) {
    std::error_code ignored;
    const bool foundEmpty = fs::is_regular_file(file_, ignored) && fs::file_size(file_, ignored) == 0;
    try {
        OpenDatabase();
        LoadValues(loaded);
        const int commitNumber = CheckCommitMark(foundEmpty);
        writtenSinceChangeLog_ = Run(db_.get(), "PRAGMA application_id") == std::to_string(kApplicationId);
        statements_ = std::make_unique<Statements>(db_.get());
        statements_->commitNumber = commitNumber;
        lastSequence_ = commitNumber;
        return std::nullopt;
    } catch (const StoreError& error) {
        statements_.reset();
        mark_.reset();
        // A normal close would checkpoint the log into the file and delete the log, changing a damaged
        // file before it is moved aside.
        if (db_) {
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        }
        db_.reset();
        loaded.clear();
        return OpenFailure{error.what(), error.corrupt()};
    }
}

// The database drops log frames that fail their checksums, and with them the commits they held; the
// mark beside it still names the last commit. A mark behind the database lost nothing: the process
// was killed between the two writes, or the mark could not be written. (Numbers wrap only after
// 2^31 commits.)
int PrefsStore::CheckCommitMark(bool foundEmpty) {
    const int number = std::stoi(Run(db_.get(), "PRAGMA user_version"));
    mark_ = std::make_unique<CommitMark>(file_.string() + std::string(kCommitMarkSuffix));
    const std::optional<int> marked = mark_->Read();
    if (marked && *marked > number && foundEmpty) {
        Debug::LogError("PrefsStore: " + file_.string() + " was found empty, though it held commit " +
                        std::to_string(*marked) +
                        ": something emptied the file, and the preferences it held are lost");
    } else if (marked && *marked > number) {
        Debug::LogError("PrefsStore: " + file_.string() +
                        " lost its last saved changes (its write-ahead log " + file_.string() +
                        "-wal was damaged or removed): it holds commit " + std::to_string(number) + " of " +
                        std::to_string(*marked) + "; the values of that earlier commit are used");
    }
    mark_->Write(number);
    return number;
}

void PrefsStore::OpenDatabase() {
    if (const fs::path folder = file_.parent_path(); !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) throw StoreError("creating folder " + folder.string() + ": " + error.message(), false);
    }
    sqlite3* raw = nullptr;
    const int resultCode =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    ThrowUnlessOk(resultCode, db_.get(), "opening");
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Check before anything is written, so that a damaged file is moved aside exactly as it was found.
    CheckIntegrity(db);
    const bool tableExists = HasPrefsTable(db);
    if (Run(db, "PRAGMA journal_mode=WAL") != "wal") {
        Debug::LogWarning("PrefsStore: " + file_.string() +
                          " cannot use write-ahead logging; using its default journal");
    }
    // Commits run on the frame: NORMAL leaves the sync to checkpoints, and with write-ahead logging a
    // killed process still keeps every committed frame and never corrupts the file.
    Run(db, "PRAGMA synchronous=NORMAL");
    sqlite3_wal_hook(db, NoteWalLength, &walFrames_);
    if (!tableExists) Run(db, kCreateTable);
}
void PrefsStore::LoadValues(Values& loaded) const {
    Statement rows = Prepare(db_.get(), "SELECT key, kind, value FROM prefs");
    int resultCode = SQLITE_OK;
    while ((resultCode = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (auto entry = DecodeRow(rows.get(), file_)) {
            loaded.insert_or_assign(std::move(entry->first), std::move(entry->second));
        }
    }
    ThrowUnlessOk(resultCode, db_.get(), "reading the prefs table");
}

bool PrefsStore::MoveAside(std::string_view reason) {
    const std::string problem = "PrefsStore: " + file_.string() + " is not a usable preferences database (" +
                                std::string(reason) + ")";
    const fs::path aside = AsideName(file_, "corrupt");
    // The journals keep their suffixes, so the sqlite3 shell still opens the copy with its last changes.
    // A journal or change log left behind would be replayed into the fresh file, so failing to move one
    // stops here too.
    for (const std::string_view suffix :
         std::array<std::string_view, 5>{"", "-wal", "-shm", kCommitMarkSuffix, kChangeLogSuffix}) {
        const fs::path from = file_.string() + std::string(suffix);
        const fs::path to = aside.string() + std::string(suffix);
        std::error_code error;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, to, error);
        if (error) {
            Debug::LogError(problem + "; could not move " + from.string() + " to " + to.string() + ": " +
                            error.message());
            return false;
        }
    }
    Debug::LogError(problem + "; moved it to " + aside.string() + " and started a fresh one");
    return true;
}

template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL, which reads back as no float at all.
    if (std::isnan(value)) {
        Debug::LogError("PrefsStore: SetFloat('" + std::string(key) +
                        "') was given NaN, which cannot be stored; the key keeps its value");
        return;
    }
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Keys already present keep their nodes: a frame's commit sets the same keys again and again.
void PrefsStore::Put(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (found->second == value) {
        return;  // unchanged, so nothing to commit
    } else {
        found->second = value;
    }
    const auto change = pending_.keys.find(key);
    if (change == pending_.keys.end()) {
        pending_.keys.emplace(std::string(key), std::move(value));
    } else {
        change->second = std::move(value);
    }
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

// Also clears rows that were skipped as unreadable when the store opened: everything goes.
void PrefsStore::DeleteAll() {
    values_.clear();
    pending_.keys.clear();
    pending_.deleteAll = true;
}

bool PrefsStore::Commit() {
    return CommitPending(false);
}

bool PrefsStore::CommitWhenDue() {
    return CommitPending(true);
}

// Truncating leaves no log behind; a reader in the middle of a query makes it give up, which loses
// nothing: the log keeps every commit until a later checkpoint.
bool PrefsStore::Flush() {
    const bool committed = Commit();
    if (db_) sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return committed;
}

PrefsCheckpointer::Record PrefsStore::backgroundCheckpoints() const {
    return checkpointer_ ? checkpointer_->record() : PrefsCheckpointer::Record{};
}

bool PrefsStore::CommitPending(bool waitAfterFailure) {
    if (!dirty()) {
        if (changeLogTakenIn_) RemoveChangeLog();  // it held nothing the database lacks
        return true;
    }
    if (waitAfterFailure && failing() && std::chrono::steady_clock::now() < nextAttempt_) return false;
    nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
    if (!db_ && !Reopen()) return false;
    const int sequence = PrefsChangeLog::NextSequence(lastSequence_);
    try {
        WriteToDatabase(sequence);
    } catch (const StoreError& error) {
        ReportTrouble("saving to " + file_.string() + " failed (" + error.what() +
                      "); the changes are kept until it can be written");
        return false;
    }
    lastSequence_ = sequence;
    pending_.Clear();
    ReportTrouble("");
    if (changeLogTakenIn_) RemoveChangeLog();
    CheckpointWhenLong();
    return true;
}

// Once per length of new log: a checkpoint can only start the log again from its beginning when no
// commit came while it ran, so under back-to-back commits the log keeps growing, and checkpointing it
// at every commit would keep the disk busy for nothing.
void PrefsStore::CheckpointWhenLong() {
    if (walFrames_ < checkpointDueAt_ - checkpointAtFrames_)
        checkpointDueAt_ = checkpointAtFrames_;  // restarted
    if (walFrames_ < checkpointDueAt_) return;
    checkpointDueAt_ = walFrames_ + checkpointAtFrames_;
    if (!checkpointer_) checkpointer_ = std::make_unique<PrefsCheckpointer>(file_);
    checkpointer_->Request();
}

// Opens the database that could not be opened before. What this run changed stays, written over what
// the file holds; the keys it did not touch read from the file from now on.
bool PrefsStore::Reopen() {
    Values loaded;
    if (const std::optional<OpenFailure> failure = Open(loaded)) {
        ReportTrouble("cannot open " + file_.string() + " (" + failure->reason +
                      "); preferences are kept in memory until it can be written");
        return false;
    }
    Changes changes = TakeInChangeLog(loaded);
    if (!pending_.deleteAll) {
        for (auto& [key, value] : loaded) {
            if (!pending_.keys.contains(key)) values_.try_emplace(key, std::move(value));
        }
    }
    changes.Merge(std::move(pending_));
    pending_ = std::move(changes);
    return true;
}

// The changes an earlier version's change log holds after the database's last commit, applied to
// `loaded`; the log is removed once they are committed. A log this version can't read, or one found
// beside a database it has committed to since (its records are older than what the database holds),
// is moved aside, so that it is never replayed over newer values.
PrefsStore::Changes PrefsStore::TakeInChangeLog(Values& loaded) {
    Changes changes;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(changeLog_, error))) return changes;
    std::string failure;
    const std::optional<PrefsChangeLog::Contents> contents = PrefsChangeLog::Read(changeLog_, failure);
    if (!contents) {
        SetChangeLogAside("unread", "can't be read (" + failure + ")");
        return changes;
    }
    const int committed = statements_->commitNumber;
    if (writtenSinceChangeLog_) {
        const bool newer = std::ranges::any_of(contents->records,
                                               [&](const auto& r) { return IsAfter(r.sequence, committed); });
        if (newer) {
            SetChangeLogAside("stale", "is older than " + file_.string() + ", which has been written since");
        } else {
            RemoveChangeLog();  // folded already: a run was stopped before it removed the log
        }
        return changes;
    }
    for (const PrefsChangeLog::Record& record : contents->records) {
        if (!IsAfter(record.sequence, committed)) continue;  // in the database already
        if (record.changes.deleteAll) loaded.clear();
        for (const auto& [key, value] : record.changes.keys) {
            if (value) {
                loaded.insert_or_assign(key, *value);
            } else {
                loaded.erase(key);
            }
        }
        changes.Merge(record.changes);
        lastSequence_ = record.sequence;
    }
    changeLogTakenIn_ = true;
    if (contents->end != PrefsChangeLog::Contents::End::Clean) ReportBadRecord(*contents);
    return changes;
}

void PrefsStore::SetChangeLogAside(std::string_view why, const std::string& problem) const {
    const fs::path aside = AsideName(changeLog_, why);
    std::error_code error;
    fs::rename(changeLog_, aside, error);
    Debug::LogError("PrefsStore: the change log " + changeLog_.string() + " of an earlier version " +
                    problem +
                    (error ? "; it could not be moved aside (" + error.message() + ")"
                           : "; moved it to " + aside.string()) +
                    ", and the changes it holds are not applied");
}

void PrefsStore::ReportBadRecord(const PrefsChangeLog::Contents& contents) const {
    const std::string record = "PrefsStore: the change record at byte " +
                               std::to_string(contents.problemOffset) + " of " + changeLog_.string();
    const std::string kept = "the " + std::to_string(contents.records.size()) + " records before it are kept";
    if (contents.end == PrefsChangeLog::Contents::End::Torn) {
        Debug::LogWarning(record + " is incomplete (" + contents.problem +
                          "), as a run stopped while writing it leaves it; it is dropped and " + kept);
        return;
    }
    // The records after the damage may still be worth something to a person.
    const fs::path aside = AsideName(changeLog_, "damaged");
    std::error_code error;
    fs::copy_file(changeLog_, aside, error);
    Debug::LogError(record + " is damaged (" + contents.problem + "); " + kept +
                    (error
                         ? ", and copying the log to " + aside.string() + " failed (" + error.message() + ")"
                         : "; the damaged log is kept as " + aside.string()));
}

// Records the database holds are skipped at the next opening, so a log left behind loses nothing.
void PrefsStore::RemoveChangeLog() {
    changeLogTakenIn_ = false;
    std::error_code error;
    fs::remove(changeLog_, error);
    if (error) {
        Debug::LogError("PrefsStore: cannot remove the change log " + changeLog_.string() + " (" +
                        error.message() + "); what it holds is in " + file_.string() + " already");
    }
}

// One line when the trouble starts, changes or ends, so that a store that stays unwritable does not
// fill the log once a frame.
void PrefsStore::ReportTrouble(std::string trouble) {
    if (trouble == trouble_) return;
    if (trouble.empty()) {
        Debug::Log("PrefsStore: " + file_.string() + " can be written again; every change is saved");
    } else {
        Debug::LogError("PrefsStore: " + trouble);
    }
    trouble_ = std::move(trouble);
}

void PrefsStore::ReportLostChanges() const {
    if (!dirty()) return;
    std::string keys = pending_.deleteAll ? "the deletion of every key" : "";
    for (const auto& [key, value] : pending_.keys) keys += (keys.empty() ? "'" : ", '") + key + "'";
    Debug::LogError("PrefsStore: closing with changes that are not saved in " + file_.string() +
                    (failing() ? ", which can't be written" : "") + "; they are lost: " + keys);
}

void PrefsStore::WriteToDatabase(int sequence) {
    sqlite3* db = db_.get();
    Statements& statements = *statements_;
    RunBound(db, statements.begin.get());
    try {
        WriteChanges(pending_);
        // A pragma takes no parameters, so this one statement is prepared for each commit.
        Run(db, "PRAGMA user_version = " + std::to_string(sequence));
        if (!writtenSinceChangeLog_) Run(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
        RunBound(db, statements.commit.get());
        writtenSinceChangeLog_ = true;
        statements.commitNumber = sequence;
        mark_->Write(sequence);
    } catch (const StoreError&) {
        // Leaves the file as it was; the changes stay pending for the next commit.
        sqlite3_step(statements.rollback.get());
        sqlite3_reset(statements.rollback.get());
        throw;
    }
}

void PrefsStore::WriteChanges(const Changes& changes) {
    sqlite3* db = db_.get();
    Statements& statements = *statements_;
    if (changes.deleteAll) RunBound(db, statements.deleteAll.get());
    for (const auto& [key, change] : changes.keys) {
        sqlite3_stmt* statement = change ? statements.upsert.get() : statements.deleteOne.get();
        BindText(db, statement, 1, key);
        if (change) {
            BindText(db, statement, 2, kKindNames[change->index()]);
            BindValue(db, statement, 3, *change);
        }
        RunBound(db, statement);
    }
}

}  // namespace engine
