#include "Engine/Store/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

using StoredValue = PrefsChangeLog::Value;

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";
constexpr std::string_view kStringKind = "string";
// The kind column's text for each alternative of StoredValue, by index.
constexpr std::array<std::string_view, 3> kKindNames{kIntKind, kFloatKind, kStringKind};
static_assert(std::variant_size_v<StoredValue> == kKindNames.size());

// Someone reading the file with the sqlite3 shell may hold a lock for a moment; wait that out rather
// than fail, but never stall the game for long.
constexpr int kBusyTimeoutMs = 500;

constexpr std::string_view kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value)";
// PRAGMA table_info(prefs) of the table above, one "name:type:primary key" per column.
constexpr std::string_view kExpectedColumns = "key:text:1,kind:text:0,value::0";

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

// Thrown by the SQLite helpers below and caught inside PrefsStore. `corrupt` separates a damaged file
// from failures that say nothing about its contents (a lock, a full disk, a missing permission).
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& what, bool corrupt) : std::runtime_error(what), corrupt_(corrupt) {}
    bool corrupt() const { return corrupt_; }

private:
    bool corrupt_;
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsCorruption(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void ThrowUnlessOk(int resultCode, sqlite3* db, std::string_view action) {
    if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
    throw StoreError(std::string(action) + ": " + sqlite3_errmsg(db), IsCorruption(resultCode));
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int resultCode = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    ThrowUnlessOk(resultCode, db, sql);
    return statement;
}

// Runs one statement; returns the first column of its first row, or "" when it yields no row.
std::string Run(sqlite3* db, std::string_view sql) {
    Statement statement = Prepare(db, sql);
    const int resultCode = sqlite3_step(statement.get());
    ThrowUnlessOk(resultCode, db, sql);
    return resultCode == SQLITE_ROW ? ColumnText(statement.get(), 0) : std::string();
}

// Runs a prepared statement, with its parameters bound, and readies it for the next run.
void RunBound(sqlite3* db, sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    ThrowUnlessOk(resultCode, db, sqlite3_sql(statement));
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    ThrowUnlessOk(
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), db,
        "binding text");
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        ThrowUnlessOk(sqlite3_bind_int(statement, index, *number), db, "binding an int");
    } else if (const float* real = std::get_if<float>(&value)) {
        ThrowUnlessOk(sqlite3_bind_double(statement, index, *real), db, "binding a float");
    } else {
        BindText(db, statement, index, std::get<std::string>(value));
    }
}

void CheckIntegrity(sqlite3* db) {
    const std::string verdict = Run(db, "PRAGMA integrity_check");
    if (verdict != "ok") throw StoreError("integrity check failed: " + verdict, true);
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns false when there is no prefs table yet; throws when there is one of another shape, since the
// store could neither read nor write it safely.
bool HasPrefsTable(sqlite3* db) {
    Statement info = Prepare(db, "PRAGMA table_info(prefs)");
    std::string columns;
    int resultCode = SQLITE_OK;
    while ((resultCode = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (!columns.empty()) columns += ',';
        columns += Lowercase(ColumnText(info.get(), 1)) + ':' + Lowercase(ColumnText(info.get(), 2)) + ':' +
                   std::to_string(sqlite3_column_int(info.get(), 5));
    }
    ThrowUnlessOk(resultCode, db, "PRAGMA table_info(prefs)");
    if (columns.empty()) return false;
    if (columns != kExpectedColumns) throw StoreError("unexpected prefs table columns " + columns, true);
    return true;
}

std::optional<StoredValue> ReadInt(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(row, column);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!fits) return std::nullopt;
    return static_cast<int>(value);
}

// Whole numbers are accepted too: someone editing the file by hand may well write 2 for 2.0.
std::optional<StoredValue> ReadFloat(sqlite3_stmt* row, int column) {
    const int type = sqlite3_column_type(row, column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = sqlite3_column_double(row, column);
    const bool outOfRange = std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max();
    if (std::isnan(value) || outOfRange) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<StoredValue> ReadString(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) return std::nullopt;
    return ColumnText(row, column);
}

// `kind` is one of kKindNames.
std::optional<StoredValue> ReadValue(std::string_view kind, sqlite3_stmt* row, int column) {
    if (kind == kIntKind) return ReadInt(row, column);
    if (kind == kFloatKind) return ReadFloat(row, column);
    return ReadString(row, column);
}

bool IsKnownKind(std::string_view kind) {
    return std::find(kKindNames.begin(), kKindNames.end(), kind) != kKindNames.end();
}

void LogSkippedRow(const fs::path& file, std::string_view what) {
    Debug::LogError("PrefsStore: " + std::string(what) + " in " + file.string() +
                    "; skipped: the key reads as unset, and the row stays in the file until the key is "
                    "written again, which replaces it");
}

// One row of SELECT key, kind, value; an unreadable row is logged and yields nothing.
std::optional<std::pair<std::string, StoredValue>> DecodeRow(sqlite3_stmt* row, const fs::path& file) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        LogSkippedRow(file, "a row whose key is not text");
        return std::nullopt;
    }
    std::string key = ColumnText(row, 0);
    const std::string kind = ColumnText(row, 1);
    if (!IsKnownKind(kind)) {
        LogSkippedRow(file, "key '" + key + "' has unknown kind '" + kind + "'");
        return std::nullopt;
    }
    std::optional<StoredValue> value = ReadValue(kind, row, 2);
    if (!value) {
        LogSkippedRow(file, "key '" + key + "' holds a value that is not a valid " + kind);
        return std::nullopt;
    }
    return std::pair{std::move(key), std::move(*value)};
}

// <file>.<why>-<unix time>, with a counter added if an earlier copy from the same second is there.
fs::path AsideName(const fs::path& file, std::string_view why) {
    const std::string base =
        file.string() + "." + std::string(why) + "-" + std::to_string(std::time(nullptr));
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 1; fs::exists(candidate, ignored); ++n) candidate = base + "." + std::to_string(n);
    return candidate;
}

// Whether a record numbered `sequence` was appended after the fold numbered `folded`. Numbers wrap
// from the largest int to 1, so "after" means less than half the way round ahead.
bool IsAfter(int sequence, int folded) {
    constexpr std::int64_t kRange = std::numeric_limits<int>::max();
    const std::int64_t ahead = ((std::int64_t{sequence} - folded) % kRange + kRange) % kRange;
    return ahead > 0 && ahead < kRange / 2;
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

void PrefsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PrefsStore::PrefsStore(const std::filesystem::path& folder, std::chrono::milliseconds retryInterval,
                       std::size_t foldAtLogBytes)
    : file_(folder / "prefs.sqlite"),
      retryInterval_(retryInterval),
      foldAtLogBytes_(foldAtLogBytes),
      log_(file_.string() + std::string(kChangeLogSuffix)) {
    if (const std::optional<OpenFailure> failure = Open(values_)) {
        ReportTrouble("cannot open " + file_.string() + " (" + failure->reason +
                      "); preferences are kept in memory until it can be written");
        return;
    }
    ReadChangeLog(values_);
    Fold();
}

// Uncommitted changes are dropped; what the change log holds goes into the database.
PrefsStore::~PrefsStore() {
    pending_.Clear();
    if (db_) Fold();
}

std::optional<PrefsStore::OpenFailure> PrefsStore::Open(Values& loaded) {
    std::optional<OpenFailure> failure = TryOpen(loaded);
    if (failure && failure->corrupt && MoveAside(failure->reason)) failure = TryOpen(loaded);
    return failure;
}

std::optional<PrefsStore::OpenFailure> PrefsStore::TryOpen(Values& loaded) {
    try {
        OpenDatabase();
        LoadValues(loaded);
        const int commitNumber = CheckCommitMark();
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
int PrefsStore::CheckCommitMark() {
    const int number = std::stoi(Run(db_.get(), "PRAGMA user_version"));
    mark_ = std::make_unique<CommitMark>(file_.string() + std::string(kCommitMarkSuffix));
    const std::optional<int> marked = mark_->Read();
    if (marked && *marked > number) {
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
    log_.Close();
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

void PrefsStore::Put(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;  // unchanged, so nothing to commit
    values_.insert_or_assign(std::string(key), value);
    pending_.keys.insert_or_assign(std::string(key), std::move(value));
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

bool PrefsStore::Flush() {
    return Fold();
}

bool PrefsStore::CommitPending(bool waitAfterFailure) {
    if (!dirty()) return true;
    if (AppendToLog()) {
        if (log_.size() >= foldAtLogBytes_ && FoldDue()) Fold();  // on failure the records wait in the log
        return true;
    }
    if (waitAfterFailure && !FoldDue()) return false;
    return Fold();
}

bool PrefsStore::FoldDue() const {
    return !failing() || std::chrono::steady_clock::now() >= nextAttempt_;
}

bool PrefsStore::AppendToLog() {
    // A log waiting to be emptied is reported by the fold that tries to empty it, in one steady line.
    if (!db_ || !logInUse_ || log_.awaitingTruncate()) return false;
    const int sequence = PrefsChangeLog::NextSequence(lastSequence_);
    std::string failure;
    if (!log_.Append(PrefsChangeLog::Encode(sequence, pending_), failure)) {
        ReportLogTrouble("cannot write the change log " + log_.file().string() + " (" + failure +
                         "); each commit goes straight to " + file_.string() + " until it can be written");
        return false;
    }
    lastSequence_ = sequence;
    unfolded_.Merge(std::move(pending_));
    pending_.Clear();
    ReportLogTrouble("");
    return true;
}

// Writes what the log holds and what is pending to the database in one transaction, then empties the
// log. A kill between the two leaves records the database already holds, which the next opening skips.
bool PrefsStore::Fold() {
    if (pending_.empty() && unfolded_.empty()) {
        EmptyLog();
        return true;
    }
    nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
    if (!db_ && !Reopen()) return false;
    const int sequence = pending_.empty() ? lastSequence_ : PrefsChangeLog::NextSequence(lastSequence_);
    try {
        WriteToDatabase(sequence);
    } catch (const StoreError& error) {
        ReportTrouble("saving to " + file_.string() + " failed (" + error.what() +
                      "); the changes are kept until it can be written");
        return false;
    }
    lastSequence_ = sequence;
    pending_.Clear();
    unfolded_.Clear();
    ReportTrouble("");
    EmptyLog();
    return true;
}

// Only a successful append says the log works again: emptying it says nothing about writing to it.
void PrefsStore::EmptyLog() {
    if (!logInUse_ || (log_.size() == 0 && logTrouble_.empty())) return;
    std::string failure;
    if (!log_.Truncate(0, failure)) {
        ReportLogTrouble("cannot empty the change log " + log_.file().string() + " (" + failure +
                         "); each commit goes straight to " + file_.string() + " until it can be emptied");
    }
}

// Opens the database that could not be opened before. What this run changed stays, written over what
// the file and its change log hold; the keys it did not touch read from the file from now on.
bool PrefsStore::Reopen() {
    Values loaded;
    if (const std::optional<OpenFailure> failure = Open(loaded)) {
        ReportTrouble("cannot open " + file_.string() + " (" + failure->reason +
                      "); preferences are kept in memory until it can be written");
        return false;
    }
    ReadChangeLog(loaded);
    if (!pending_.deleteAll) {
        for (auto& [key, value] : loaded) {
            if (!pending_.keys.contains(key)) values_.try_emplace(key, std::move(value));
        }
    }
    return true;
}

// Takes in the records a run left in the change log that the database does not hold yet; they are
// folded by the caller.
void PrefsStore::ReadChangeLog(Values& loaded) {
    std::string failure;
    const std::optional<PrefsChangeLog::Contents> contents = log_.Read(failure);
    logInUse_ = contents.has_value();
    if (!contents) {
        Debug::LogError("PrefsStore: cannot read the change log " + log_.file().string() + " (" + failure +
                        "); it is left as it is, and until the next start each commit goes straight to " +
                        file_.string());
        return;
    }
    ReplayRecords(contents->records, loaded);
    if (contents->end == PrefsChangeLog::Contents::End::Clean) return;

    const std::string record = "the change record at byte " + std::to_string(contents->problemOffset) +
                               " of " + log_.file().string();
    const std::string kept =
        "the " + std::to_string(contents->records.size()) + " records before it are kept";
    if (contents->end == PrefsChangeLog::Contents::End::Torn) {
        Debug::LogWarning("PrefsStore: " + record + " is incomplete (" + contents->problem +
                          "), as a run stopped while writing it leaves it; it is dropped and " + kept);
    } else {
        const std::string dropped = std::to_string(log_.size() - contents->problemOffset);
        logInUse_ = CopyChangeLogAside("PrefsStore: " + record + " is damaged (" + contents->problem + "); " +
                                       kept + ", and the " + dropped + " bytes from it on are dropped");
    }
    // Records appended after the bad ones would be lost with them at the next opening, should the fold
    // that empties the log fail now. A log that can't be cut back takes no records until it is emptied.
    if (logInUse_) log_.Truncate(contents->problemOffset, failure);
}

// Records up to the one the database's last fold holds are in it already.
void PrefsStore::ReplayRecords(const std::vector<PrefsChangeLog::Record>& records, Values& loaded) {
    const int folded = statements_->commitNumber;
    for (const PrefsChangeLog::Record& record : records) {
        if (!IsAfter(record.sequence, folded)) continue;
        if (record.changes.deleteAll) loaded.clear();
        for (const auto& [key, value] : record.changes.keys) {
            if (value) {
                loaded.insert_or_assign(key, *value);
            } else {
                loaded.erase(key);
            }
        }
        unfolded_.Merge(record.changes);
        lastSequence_ = record.sequence;
    }
}

// The damaged log's bytes are kept in a copy, since the records after the damage may still be worth
// something to a person; without a copy the log is left alone and not used until the next start.
bool PrefsStore::CopyChangeLogAside(const std::string& problem) {
    const fs::path aside = AsideName(log_.file(), "damaged");
    std::error_code error;
    fs::copy_file(log_.file(), aside, error);
    if (error) {
        Debug::LogError(problem + "; copying the log to " + aside.string() + " failed (" + error.message() +
                        "), so it is left as it is, and until the next start each commit goes straight to " +
                        file_.string());
        return false;
    }
    Debug::LogError(problem + "; the damaged log is kept as " + aside.string());
    return true;
}

// One line when the trouble starts, changes or ends, so that a store that stays unwritable does not
// fill the log once a frame.
void PrefsStore::ReportTrouble(std::string trouble) {
    ReportOnce(trouble_, std::move(trouble), file_.string() + " can be written again; every change is saved");
}

void PrefsStore::ReportLogTrouble(std::string trouble) {
    ReportOnce(logTrouble_, std::move(trouble),
               "the change log " + log_.file().string() + " can be written again");
}

void PrefsStore::ReportOnce(std::string& reported, std::string trouble, std::string_view ended) {
    if (trouble == reported) return;
    if (trouble.empty()) {
        Debug::Log("PrefsStore: " + std::string(ended));
    } else {
        Debug::LogError("PrefsStore: " + trouble);
    }
    reported = std::move(trouble);
}

void PrefsStore::WriteToDatabase(int sequence) {
    sqlite3* db = db_.get();
    Statements& statements = *statements_;
    RunBound(db, statements.begin.get());
    try {
        WriteChanges(unfolded_);
        WriteChanges(pending_);
        // A pragma takes no parameters, so this one statement is prepared for each fold.
        Run(db, "PRAGMA user_version = " + std::to_string(sequence));
        RunBound(db, statements.commit.get());
        statements.commitNumber = sequence;
        mark_->Write(sequence);
    } catch (const StoreError&) {
        // Leaves the file as it was; the changes stay where they were for the next fold.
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
