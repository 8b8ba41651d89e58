/*
 * Drives PrefsStore against real files in a temporary folder and checks the outcome from outside:
 * through a second SQLite connection, the raw bytes on disk or a reopened store. Setters change
 * values in memory and make the store dirty, Commit writes them in one transaction to the
 * write-ahead log, and Flush also checkpoints that log into the database file. Many tests prepare
 * a folder as a crash, an earlier version, damage or a blocked path would leave it, then count and
 * search the lines that opening it logs. Where a process has to die, a forked child owns the
 * store, and the parent judges the exit status and the files left behind. The last tests go
 * through PlayerPrefs, whose store in use is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Runtime/Debug.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsSql.h"
#include "Engine/Store/PrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using prefs_sql::Database;
using prefs_sql::Statement;

// A second connection to the file, as the sqlite3 shell would open it.
Database OpenDirectly(const fs::path& file) {
    // SQLite can hand out a connection even when opening fails, and that one has to be closed too,
    // so Database takes the pointer before the result is checked. The create flag lets tests build
    // a database where no file exists yet.
    sqlite3* raw = nullptr;
    const int resultCode =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    EXPECT_EQ(resultCode, SQLITE_OK) << file;
    return db;
}

void Exec(sqlite3* db, const std::string& sql) {
    // SQLite allocates the message on an error and leaves the pointer null otherwise. It has to go
    // back through sqlite3_free, which accepts null.
    char* message = nullptr;
    const int resultCode = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(resultCode, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
}

// Every row of the query, its columns joined by '|' as the sqlite3 shell prints them.
std::vector<std::string> Query(sqlite3* db, const std::string& sql) {
    // When the SQL doesn't compile, raw stays null: the expectation fails, the loop below is
    // skipped and the caller gets no rows.
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    Statement statement(raw);
    std::vector<std::string> rows;
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            // SQLite turns numbers into text here and gives null for an SQL NULL, shown as "NULL",
            // so a row of 'coins' and 5 reads "coins|5". The pointer holds only until the next
            // step, hence the copy into a string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
#pragma GCC diagnostic push
#ifndef __clang__
// GCC 12 false positive (GCC only) on an inlined string concatenation (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            row += (column ? "|" : "") + std::string(text ? text : "NULL");
#pragma GCC diagnostic pop
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> QueryFile(const fs::path& file, const std::string& sql) {
    // The temporary Database lives to the end of the full expression, so the connection stays open
    // for the whole query.
    return Query(OpenDirectly(file).get(), sql);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that doesn't exist reads as an empty string, so tests can compare journals that may
    // or may not be there.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Opening truncates what was there, and the temporary stream is closed at the end of the
    // statement, so the next line already finds the bytes in the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

// True when one error line mentions every one of the given pieces.
bool HasErrorMentioning(const LogCapture& capture, std::initializer_list<std::string> pieces) {
    for (const LogCapture::Line& line : capture.lines()) {
        if (line.level != LogLevel::Error) continue;
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.text.find(piece) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Warnings and infos don't count here. Tests that demand complete silence check that
// capture.lines() is empty instead.
bool HasErrors(const LogCapture& capture) {
    for (const LogCapture::Line& line : capture.lines()) {
        if (line.level == LogLevel::Error) return true;
    }
    return false;
}

// A database in the store's own layout, filled by the given statements, as if an earlier run wrote it.
void WriteDatabase(const fs::path& file, const std::string& sql) {
    // The table has to match the one the store creates, since a prefs table of another shape is
    // moved aside as unusable.
    Exec(OpenDirectly(file).get(), "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value);" + sql);
}

// The copies moved aside in the folder whose names start so, without their journals and change logs.
std::vector<fs::path> MovedAside(const fs::path& folder, std::string_view start) {
    // A database is moved together with its companion files, so without the suffix filter one
    // moved database could count as several.
    std::vector<fs::path> moved;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-changes");
        if (name.starts_with(start) && !journal) moved.push_back(entry.path());
    }
    return moved;
}

std::vector<fs::path> MovedAsideFiles(const fs::path& folder) {
    return MovedAside(folder, "prefs.sqlite.corrupt-");
}

// Gives each test a folder of its own, so files left by a killed child or a spoiled database can't
// reach another test. Stores are locals of the test bodies and are closed before TearDown removes
// the folder.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the name of the folder that was made.
        std::string pattern = (fs::temp_directory_path() / "prefs-store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "prefs.sqlite"; }
    // The log that an earlier version kept beside the database. Opening a store takes it in, drops
    // it or moves it aside, and commits don't create it.
    fs::path changeLog() const { return folder_ / "prefs.sqlite-changes"; }

    fs::path folder_;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAcrossReopen) {
    // Neither of the two lower folders exists, so the store has to create the whole path itself.
    const fs::path notYetCreated = folder_ / "profile" / "saves";
    // Quotes and SQL would break a statement pasted together from text, and the nul would cut the
    // string if it were passed without its length. It is used as a value and as a key, because
    // both have to come back whole.
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs; --\0after a nul, caf\xC3\xA9"s;
    {
        PrefsStore store(notYetCreated);
        store.SetInt("int max", INT_MAX);
        store.SetInt("int min", INT_MIN);
        store.SetInt("zero", 0);
        store.SetFloat("pi", 3.14159274f);
        store.SetFloat("smallest", std::numeric_limits<float>::denorm_min());
        store.SetFloat("most negative", -std::numeric_limits<float>::max());
        store.SetFloat("infinite", std::numeric_limits<float>::infinity());
        store.SetString("empty", "");
        store.SetString("awkward", awkward);
        store.SetString(awkward, "any text can be a key");
        ASSERT_TRUE(store.Commit());
    }

    // The capture has to exist before the store is reopened, or the lines logged while opening
    // would be missed.
    LogCapture capture;
    PrefsStore reopened(notYetCreated);
    EXPECT_EQ(reopened.GetInt("int max"), INT_MAX);
    EXPECT_EQ(reopened.GetInt("int min"), INT_MIN);
    // The default differs from the stored value, so a stored 0 can be told from a key that wasn't
    // found. The empty string below is checked the same way.
    EXPECT_EQ(reopened.GetInt("zero", 7), 0);
    EXPECT_EQ(reopened.GetFloat("pi"), 3.14159274f);
    EXPECT_EQ(reopened.GetFloat("smallest"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(reopened.GetFloat("most negative"), -std::numeric_limits<float>::max());
    EXPECT_EQ(reopened.GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("awkward"), awkward);
    EXPECT_EQ(reopened.GetString(awkward), "any text can be a key");
    EXPECT_FALSE(reopened.HasKey("never set"));
    // Loading rows must not count as changing them, or each start would have something to commit.
    EXPECT_FALSE(reopened.dirty());
    EXPECT_FALSE(HasErrors(capture));
}

TEST_F(PrefsStoreTest, FileReadsPlainlyInTheSqliteShell) {
    {
        PrefsStore store(folder_);
        store.SetInt("LEVEL1", 4);
        store.SetFloat("VOLUME1", 0.5f);
        store.SetString("LANGUAGE1", "EN");
        ASSERT_TRUE(store.Commit());
    }
    // SQLite keeps the text of the CREATE statement as it was given, so this comparison is exact
    // down to the spacing.
    EXPECT_EQ(QueryFile(file(), "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              std::vector<std::string>{"CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value)"});
    // Write-ahead mode is recorded in the database file, so a fresh connection sees it without
    // setting it.
    EXPECT_EQ(QueryFile(file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The value column has no declared type, so each value keeps the type it was bound with.
    // typeof shows that 4 is stored as an integer and 0.5 as a real, not as text that looks alike.
    EXPECT_EQ(QueryFile(file(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"LANGUAGE1|string|text|EN", "LEVEL1|int|integer|4",
                                        "VOLUME1|float|real|0.5"}));
}

TEST_F(PrefsStoreTest, ReadingAnotherKindGivesTheDefault) {
    // Run twice, on the store that made the changes and on one that loaded them from the file,
    // since the kind has to survive both ways. The defaults differ from the stored values, so a
    // converted value would show.
    auto expectOnlyOwnKindReads = [](const PrefsStore& store) {
        EXPECT_EQ(store.GetInt("count", -1), 7);
        EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("count", "default"), "default");
        EXPECT_EQ(store.GetFloat("ratio", -1.0f), 2.0f);
        EXPECT_EQ(store.GetInt("ratio", -1), -1);
        EXPECT_EQ(store.GetString("ratio", "default"), "default");
        // Text that looks like a number is still text.
        EXPECT_EQ(store.GetString("digits", "default"), "7");
        EXPECT_EQ(store.GetInt("digits", -1), -1);
        EXPECT_EQ(store.GetFloat("digits", -1.0f), -1.0f);
        // A key set again with another kind takes that kind.
        EXPECT_EQ(store.GetString("changed", "default"), "now text");
        EXPECT_EQ(store.GetInt("changed", -1), -1);
        EXPECT_TRUE(store.HasKey("changed"));
    };
    {
        PrefsStore store(folder_);
        store.SetInt("count", 7);
        store.SetFloat("ratio", 2.0f);
        store.SetString("digits", "7");
        // Committed as an int first, so that the later commit has to replace the kind as well as
        // the value in a row that already exists.
        store.SetInt("changed", 1);
        ASSERT_TRUE(store.Commit());
        store.SetString("changed", "now text");
        ASSERT_TRUE(store.Commit());
        SCOPED_TRACE("in memory");
        expectOnlyOwnKindReads(store);
    }
    SCOPED_TRACE("after reopening");
    expectOnlyOwnKindReads(PrefsStore(folder_));
}

TEST_F(PrefsStoreTest, NaNIsRefusedRatherThanStoredAsAnUnreadableRow) {
    PrefsStore store(folder_);
    store.SetFloat("speed", 1.5f);
    ASSERT_TRUE(store.Commit());
    LogCapture capture;
    // SQLite stores a NaN as NULL, and a float row holding NULL can't be read back. The refusal
    // leaves the earlier 1.5 in place and gives the store nothing to commit.
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(HasErrorMentioning(capture, {"'speed'", "NaN"}));
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store.dirty());
}

TEST_F(PrefsStoreTest, EachCommitReachesTheDatabaseInOneTransaction) {
    PrefsStore store(folder_);
    EXPECT_FALSE(store.dirty());
    store.SetInt("coins", 5);
    store.SetString("name", "kid");
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("coins"), 5);
    // The second connection sees only what has been committed, while the store itself already
    // answers with the new values.
    EXPECT_TRUE(QueryFile(file(), "SELECT key FROM prefs").empty()) << "not before the commit";

    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(QueryFile(file(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|5", "name|kid"}));
    // The commit number is kept in the database itself. An opening relies on it to tell which
    // change-log records the database already holds, so it has to move with each commit; the test
    // asks only that it differs.
    const std::vector<std::string> firstCommit = QueryFile(file(), "PRAGMA user_version");

    store.SetInt("coins", 5);
    EXPECT_FALSE(store.dirty()) << "setting the value a key already holds changes nothing";
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(QueryFile(file(), "SELECT value FROM prefs WHERE key = 'coins'"),
              std::vector<std::string>{"6"});
    EXPECT_NE(QueryFile(file(), "PRAGMA user_version"), firstCommit) << "each commit numbers itself";
    EXPECT_FALSE(fs::exists(changeLog()));
}

std::uintmax_t SizeOf(const fs::path& file) {
    // The error_code overload doesn't throw for a missing file. It counts as size 0, so a log that
    // was removed and one that was emptied look the same to the checks.
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(file, missing);
    return missing ? 0 : size;
}

// Commits that together write well past SQLite's automatic checkpoint length of 1000 pages.
void CommitManyPages(PrefsStore& store) {
    // The letter changes from one commit to the next, so each set differs from the value held and
    // makes a real write; a repeated value would leave nothing to commit. Each round rewrites four
    // values of 1000 bytes, and the log takes whole pages.
    for (int commit = 0; commit < 600; ++commit) {
        for (int k = 0; k < 4; ++k)
            store.SetString("key " + std::to_string(k), std::string(1000, 'a' + commit % 26));
        // A fatal assertion only leaves this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(store.Commit());
    }
}

// No checkpoint runs inside a commit: the database file keeps its size while the log grows; a pause
// (Flush) checkpoints and leaves no log behind.
TEST_F(PrefsStoreTest, CheckpointsRunAtFlushNotInsideACommit) {
    // The last argument is the log length at which a background checkpoint starts. At the largest
    // int it isn't reached, which leaves Flush as the one thing that can checkpoint.
    PrefsStore store(folder_, PrefsStore::kDefaultRetryInterval, std::numeric_limits<int>::max());
    store.SetInt("first", 1);
    // Flushing first puts the table and one row into the database file, so the size taken next is
    // a settled one to compare with.
    ASSERT_TRUE(store.Flush());
    const std::uintmax_t databaseBefore = SizeOf(file());
    ASSERT_NO_FATAL_FAILURE(CommitManyPages(store));
    EXPECT_EQ(SizeOf(file()), databaseBefore);
    // 1000 pages of 4096 bytes are 4,096,000 bytes. A log longer than that shows that SQLite's own
    // automatic checkpoint, which would have run by then, is off.
    EXPECT_GT(SizeOf(file().string() + "-wal"), 1000u * 4096u);
    EXPECT_EQ(store.backgroundCheckpoints().count, 0);

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SizeOf(file().string() + "-wal"), 0u);
    EXPECT_GT(SizeOf(file()), databaseBefore);
    // The five rows are "first" and the four keys that each commit rewrote.
    EXPECT_EQ(QueryFile(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"5"});
}

// A log past its length is checkpointed on another connection, while commits go on.
TEST_F(PrefsStoreTest, ALongLogIsCheckpointedOffTheCommittingThread) {
    // With a limit this low, the log passes it early in the 600 commits.
    PrefsStore store(folder_, PrefsStore::kDefaultRetryInterval, 100);
    const std::uintmax_t databaseBefore = SizeOf(file());
    ASSERT_NO_FATAL_FAILURE(CommitManyPages(store));
    // The checkpoint runs beside this thread and may finish after the last commit, so the test
    // polls for it and gives up after ten seconds instead of sleeping for a fixed time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store.backgroundCheckpoints().count == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(store.backgroundCheckpoints().count, 0);
    EXPECT_GT(SizeOf(file()), databaseBefore) << "pages copied back into the database";
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
    {
        PrefsStore store(folder_);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        // Flushed so that the deletes below have rows to remove; without them a store that dropped
        // pending deletes would pass as well.
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("a");
        store.DeleteKey("b");
        store.SetInt("b", 2);  // deleted, then set again before the commit
        store.SetInt("fleeting", 3);
        store.DeleteKey("fleeting");  // set, then deleted before it ever reached the file
        EXPECT_FALSE(store.HasKey("a"));
        // Pending deletes show in the store at once, but another connection keeps seeing all three
        // rows until the commit.
        EXPECT_EQ(QueryFile(file(), "SELECT key FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"a", "b", "c"}));
        ASSERT_TRUE(store.Commit());
    }
    // The last change to a key wins: "b" was deleted and set again and holds 2, "fleeting" leaves
    // no row, and "c" was never touched.
    EXPECT_EQ(QueryFile(file(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"b|2", "c|1"}));
    {
        PrefsStore store(folder_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // The delete-all has to be written ahead of the keys set after it. In the other order it
        // would take "after" along with the old rows.
        store.DeleteAll();
        store.SetInt("after", 4);  // set after the delete-all in the same commit
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(QueryFile(file(), "SELECT key FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"b", "c"}));
        ASSERT_TRUE(store.Commit());
    }
    PrefsStore reopened(folder_);
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
    EXPECT_EQ(reopened.GetInt("after"), 4);
}

TEST_F(PrefsStoreTest, CommittedValuesSurviveTheProcessDyingRightAfter) {
    struct Ending {
        const char* name;
        void (*end)();
        bool byKill;
    };
    const Ending endings[] = {
        {"_exit without destructors", [] { _exit(0); }, false},
        {"SIGKILL", [] { raise(SIGKILL); }, true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const fs::path folder = folder_ / ending.name;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The store is opened after the fork, inside the child, because an SQLite connection must
        // not be carried across a fork.
        if (child == 0) {
            PrefsStore store(folder);
            store.SetInt("LEVEL", 12);
            store.SetString("SKIN", "gold");
            if (!store.Commit()) _exit(3);
            // Set after the commit and never committed, so finding it later would mean that values
            // reach the file outside a commit.
            store.SetInt("UNSAVED", 1);
            ending.end();
            // Reached only if the ending returned. Together with 3 for a failed commit, it lets
            // the parent tell a broken setup from the death it asked for.
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A killed process has a signal and no exit code, so the two endings need different
        // checks.
        if (ending.byKill) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }

        PrefsStore reopened(folder);
        EXPECT_EQ(reopened.GetInt("LEVEL"), 12);
        EXPECT_EQ(reopened.GetString("SKIN"), "gold");
        EXPECT_FALSE(reopened.HasKey("UNSAVED"));
    }
}

// Runs `body` in a child process; the body ends by killing itself, so that no destructor runs.
void RunAndKill(const std::function<void()>& body) {
    // Tests call this through ASSERT_NO_FATAL_FAILURE, since a failed assertion here returns only
    // from the helper. Expectations that fail inside the child don't reach the parent's test
    // result, so a body reports trouble by exiting with a code of its own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        body();
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A body that gave up early shows its exit code in the message, which is how an outcome number
    // gets from the child to the reader.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << (WIFEXITED(status) ? "exited with outcome " + std::to_string(WEXITSTATUS(status))
                              : "status " + std::to_string(status));
}

// What an earlier version left after a kill: a database at commit 1 (kept 1, gone 2, name "before")
// and a change log of four later commits: gone 3 and name "first"; gone deleted and volume 0.25; a
// delete-all, name "second" and level 9; level 10 and volume deleted.
constexpr std::size_t kOldLogRecords = 4;
// What is left after replaying the log: the third record's delete-all drops "kept", "gone" and the
// first name, then the fourth raises level from 9 to 10 and deletes volume.
const std::vector<std::string> kAfterTheOldLog{"level|10", "name|second"};

// Tests spoil and remove these files, so they work on copies and leave the fixture as it is.
// copy_file refuses to overwrite, so a test that runs several cases has to clear the folder before
// each.
void CopyOldChangeLogInto(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path fixture = fs::path(STRIKER_TEST_FIXTURES) / "Store" / "OldChangeLog";
    for (const fs::directory_entry& entry : fs::directory_iterator(fixture))
        fs::copy_file(entry.path(), folder / entry.path().filename());
}

TEST_F(PrefsStoreTest, AnEarlierVersionsChangeLogIsFoldedOnceAndRemoved) {
    CopyOldChangeLogInto(folder_);
    LogCapture capture;
    {
        PrefsStore store(folder_);
        EXPECT_EQ(store.GetInt("level"), 10);
        EXPECT_EQ(store.GetString("name"), "second");
        for (const char* key : {"kept", "gone", "volume"}) EXPECT_FALSE(store.HasKey(key)) << key;
        // The fold reaches the database while the store opens, with no call to Commit. The store
        // is clean, the log is gone and a second connection sees the final rows.
        EXPECT_FALSE(store.dirty());
        EXPECT_FALSE(fs::exists(changeLog()));
        EXPECT_EQ(QueryFile(file(), "SELECT key, value FROM prefs ORDER BY key"), kAfterTheOldLog);
        store.SetInt("level", 11);
        ASSERT_TRUE(store.Commit());
    }
    EXPECT_TRUE(capture.lines().empty());
    // Had the log survived or been replayed, level would be back at 10.
    EXPECT_EQ(PrefsStore(folder_).GetInt("level"), 11);
}

// Records the database holds already must not undo later changes: an earlier version stopped between
// its fold and emptying the log, or this one between its commit and removing the log, or a log put
// back by hand after this version wrote the database.
TEST_F(PrefsStoreTest, ChangeLogRecordsTheDatabaseHoldsAreNotAppliedAgain) {
    struct Case {
        const char* name;
        void (*after)(const fs::path& folder);
        // Whether the opening has to report the log. Silence is right when the database already
        // holds its changes; a log that was never taken in means changes that are being left out,
        // so the user is told.
        bool said;
    };
    const Case cases[] = {
        {"folded by the earlier version",
         [](const fs::path& folder) {
             // Commit 1 and the log's four records make 5, so the database now claims to hold them
             // all. Its rows stay as they were, so a replay would show up as changed rows.
             Exec(OpenDirectly(folder / "prefs.sqlite").get(), "PRAGMA user_version = 5");
         },
         false},
        {"taken in by this version",
         [](const fs::path& folder) {
             // The log is read first because opening the store removes it. Writing it back gives
             // the state after a kill between the commit and the removal.
             const std::string log = ReadBytes(folder / "prefs.sqlite-changes");
             PrefsStore(folder).Commit();
             WriteBytes(folder / "prefs.sqlite-changes", log);
         },
         false},
        {"put back after this version wrote the database",
         [](const fs::path& folder) {
             // Here the log is out of the way before the store opens, so its records never reach
             // the database, which then moves on with a commit of its own.
             const std::string log = ReadBytes(folder / "prefs.sqlite-changes");
             fs::remove(folder / "prefs.sqlite-changes");
             PrefsStore store(folder);
             store.SetInt("level", 2);
             store.Commit();
             WriteBytes(folder / "prefs.sqlite-changes", log);
         },
         true},
    };
    for (const Case& found : cases) {
        SCOPED_TRACE(found.name);
        fs::remove_all(folder_);
        CopyOldChangeLogInto(folder_);
        found.after(folder_);
        // Taken after the folder has been prepared, so the comparison shows what the opening alone
        // changed, which has to be nothing.
        const std::vector<std::string> before =
            QueryFile(file(), "SELECT key, value FROM prefs ORDER BY key");

        LogCapture capture;
        { PrefsStore store(folder_); }
        EXPECT_EQ(QueryFile(file(), "SELECT key, value FROM prefs ORDER BY key"), before);
        EXPECT_FALSE(fs::exists(changeLog()));
        EXPECT_EQ(capture.lines().size(), found.said ? 1u : 0u);
        if (found.said) {
            EXPECT_TRUE(HasErrorMentioning(capture, {changeLog().string(), "older than", "not applied"}));
        }
    }
}

// A record cut short by a kill is dropped with a warning; a damaged one keeps the records before it and
// a copy of the log: later records would apply on top of a commit that is missing.
TEST_F(PrefsStoreTest, ABadChangeRecordKeepsTheRecordsBeforeIt) {
    struct Case {
        const char* name;
        void (*spoil)(std::string& bytes);
        LogLevel level;
        const char* said;
    };
    // Losing three bytes leaves a last record that ends too early, as a kill in the middle of a
    // write does. Flipping the lowest bit of the last byte keeps the length but changes the
    // content, which no kill explains.
    const Case cases[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 3); }, LogLevel::Warning,
         "incomplete"},
        {"damaged", [](std::string& bytes) { bytes.back() = static_cast<char>(bytes.back() ^ 1); },
         LogLevel::Error, "damaged"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        fs::remove_all(folder_);
        CopyOldChangeLogInto(folder_);
        std::string bytes = ReadBytes(changeLog());
        bad.spoil(bytes);
        WriteBytes(changeLog(), bytes);

        LogCapture capture;
        PrefsStore store(folder_);
        // Level 9 comes from the third record; the fourth, which would make it 10, is the spoiled
        // one. So the three records before it were applied and nothing of the last was.
        EXPECT_EQ(store.GetInt("level"), 9) << "the last record is gone";
        EXPECT_EQ(store.GetString("name"), "second");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines().front().level, bad.level);
        EXPECT_TRUE(capture.Contains(changeLog().string()) && capture.Contains(bad.said));
        EXPECT_TRUE(
            capture.Contains("the " + std::to_string(kOldLogRecords - 1) + " records before it are kept"));
        // The log leaves its place in both cases, so that it isn't read again. Only the damaged
        // one is kept as a copy, since a torn record is the ordinary trace of a kill.
        EXPECT_FALSE(fs::exists(changeLog()));
        EXPECT_EQ(MovedAside(folder_, "prefs.sqlite-changes.damaged-").size(),
                  bad.level == LogLevel::Error ? 1u : 0u);
    }
}

// The fault this mends: a log that could not be read was left alone while the run committed, and
// replayed over the newer values once it could be read again.
TEST_F(PrefsStoreTest, AChangeLogThatCannotBeReadIsMovedAsideAndNeverReplayed) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& log);
    };
    // Three ways for the log to be unreadable: a folder has no bytes to read, opening a FIFO for
    // reading can wait forever for a writer, and the last is one byte over the limit, 268,435,457
    // bytes.
    const Case cases[] = {
        {"a folder", [](const fs::path& log) { fs::create_directories(log / "inside"); }},
        {"a FIFO", [](const fs::path& log) { ASSERT_EQ(mkfifo(log.c_str(), 0644), 0); }},
        {"over 256 MiB", [](const fs::path& log) { fs::resize_file(log, (std::uintmax_t{256} << 20) + 1); }},
    };
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        fs::remove_all(folder_);
        CopyOldChangeLogInto(folder_);
        const std::string records = ReadBytes(changeLog());
        fs::remove(changeLog());
        // Growing the file needs a log to be there already, while the folder and the FIFO need the
        // path to be free.
        if (std::string(unreadable.name) == "over 256 MiB") WriteBytes(changeLog(), records);
        unreadable.block(changeLog());

        LogCapture capture;
        {
            PrefsStore store(folder_);
            // "before" is the name in the database at commit 1, so no record of the log was
            // applied.
            EXPECT_EQ(store.GetString("name"), "before");
            EXPECT_TRUE(HasErrorMentioning(capture, {changeLog().string(), "can't be read", "not applied"}));
            store.SetInt("level", 3);
            ASSERT_TRUE(store.Commit());
        }
        EXPECT_FALSE(fs::exists(changeLog()));
        ASSERT_EQ(MovedAside(folder_, "prefs.sqlite-changes.unread-").size(), 1u);
        // Even when a person puts the log back where it was.
        WriteBytes(changeLog(), records);
        // The log that is back holds level 10, but the database has been committed since without
        // it, so the newer 3 has to stand.
        EXPECT_EQ(PrefsStore(folder_).GetInt("level"), 3);
    }
}

// A full disk, here a file size limit at the database's present size: the database and its
// write-ahead log fail together, in one line; a quit that still cannot save says what it loses.
TEST_F(PrefsStoreTest, AFullDiskIsOneLineAndTheChangesLostAtQuitAreNamed) {
    // Exit codes by which the child says what went wrong. RunAndKill prints them as a number, so
    // "outcome 3" stands for kNotOneLine.
    enum Outcome { kNotSetUp = 1, kCommitSucceeded, kNotOneLine, kLossNotNamed };
    // The file size limit covers the whole process, and a lowered hard limit can't be raised again
    // without privileges, so it is set in a child that ends with the test.
    ASSERT_NO_FATAL_FAILURE(RunAndKill([&] {
        LogCapture capture;
        {
            // An interval of zero makes CommitWhenDue try each time. With a longer one the later
            // frames would only wait, and their silence would prove nothing.
            PrefsStore store(folder_, std::chrono::milliseconds(0));
            store.SetInt("level", 1);
            if (!store.Flush()) _exit(kNotSetUp);
            // By default the signal for exceeding the limit kills the process. Once it is ignored,
            // the write fails with an error, as it does on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fs::file_size(file()), fs::file_size(file())};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNotSetUp);
            for (int frame = 0; frame < 3; ++frame) {
                store.SetString("frame " + std::to_string(frame), std::string(5000, 'x'));
                // Both ways of saving are tried in each of the three frames, so six failures have
                // to end up as one line.
                if (store.CommitWhenDue() || store.Flush()) _exit(kCommitSucceeded);
            }
            if (capture.lines().size() != 1 || !HasErrorMentioning(capture, {file().string()}))
                _exit(kNotOneLine);
        }
        // The store has been destroyed by now, and its last attempt to save adds the second line.
        // The capture is declared outside the store's block so that it hears this, and the line
        // has to name each key that is lost.
        if (capture.lines().size() != 2 ||
            !HasErrorMentioning(capture, {"lost", "'frame 0'", "'frame 1'", "'frame 2'"})) {
            _exit(kLossNotNamed);
        }
        raise(SIGKILL);
    }));
    EXPECT_EQ(PrefsStore(folder_).GetInt("level"), 1);
}

TEST_F(PrefsStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"not a SQLite file",
         [](const fs::path& file) {
             // The journals beside the file are strays too. They have to move along with it, or
             // the fresh database would start next to a log that isn't its own.
             WriteBytes(file, std::string(3000, '?'));
             WriteBytes(file.string() + "-wal", "stray log");
             WriteBytes(file.string() + "-changes", "stray changes");
         }},
        {"a prefs table of another shape",
         [](const fs::path& file) {
             // This file is sound SQLite, so it is the table's columns that have to give it away.
             Exec(OpenDirectly(file).get(),
                  "CREATE TABLE prefs (name TEXT, amount INTEGER);"
                  "INSERT INTO prefs VALUES ('coins', 10)");
         }},
        {"a damaged index page",
         [](const fs::path& file) {
             WriteDatabase(file, "INSERT INTO prefs VALUES ('coins', 'int', 10), ('gems', 'int', 2)");
             // The text primary key has an index of its own, with its own root page. Pages are
             // numbered from 1, so with 4096-byte pages, page 3 starts at byte 8192.
             const int pageSize = std::stoi(QueryFile(file, "PRAGMA page_size").at(0));
             const int indexPage =
                 std::stoi(QueryFile(file, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'").at(0));
             // Zero the page's cell pointers: the table still reads, only the integrity check notices.
             std::string bytes = ReadBytes(file);
             // A leaf page has an 8-byte header followed by a 2-byte pointer for each cell, so the
             // two rows take four bytes. With page 3 of 4096 bytes these are bytes 8200 to 8203.
             bytes.replace(static_cast<size_t>((indexPage - 1) * pageSize + 8), 4, 4, '\0');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        const fs::path folder = folder_ / bad.name;
        const fs::path file = folder / "prefs.sqlite";
        fs::create_directories(folder);
        bad.make(file);
        // Read before the store opens, to compare with the moved copies. A journal that a case
        // doesn't make reads as empty here and again after the move.
        const std::string original = ReadBytes(file);
        const std::string originalLog = ReadBytes(file.string() + "-wal");
        const std::string originalChanges = ReadBytes(file.string() + "-changes");

        LogCapture capture;
        {
            PrefsStore store(folder);
            EXPECT_FALSE(store.HasKey("coins"));
            store.SetInt("coins", 1);
            EXPECT_TRUE(store.Commit());
        }
        const std::vector<fs::path> moved = MovedAsideFiles(folder);
        ASSERT_EQ(moved.size(), 1u);
        const fs::path aside = moved.front();
        // What follows "corrupt-" has to be digits and nothing else.
        const std::string stamp =
            aside.filename().string().substr(std::string("prefs.sqlite.corrupt-").size());
        EXPECT_TRUE(!stamp.empty() && std::all_of(stamp.begin(), stamp.end(), [](unsigned char c) {
            return std::isdigit(c);
        })) << aside;
        EXPECT_TRUE(HasErrorMentioning(capture, {file.string(), aside.string()}));
        // The copies have to match byte for byte, so that whatever can still be rescued from the
        // old files is there.
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalLog);
        EXPECT_EQ(ReadBytes(aside.string() + "-changes"), originalChanges);

        capture.Clear();
        EXPECT_EQ(PrefsStore(folder).GetInt("coins"), 1);
        EXPECT_FALSE(HasErrors(capture)) << "the fresh file opens cleanly";
    }
}

TEST_F(PrefsStoreTest, UnreadableRowsAreSkippedAndLeftInTheFile) {
    struct BadRow {
        const char* values;
        const char* namedInError;
    };
    // Each row breaks one rule: an unknown kind, text under int, 4294967296 (2^32) too large for
    // an int, NULL under float, 1e300 too large for a float, a blob under string, and a NULL key,
    // which SQLite permits in a text primary key.
    const BadRow badRows[] = {
        {"('flag', 'bool', 1)", "'flag'"},         {"('coins', 'int', 'lots')", "'coins'"},
        {"('wide', 'int', 4294967296)", "'wide'"}, {"('speed', 'float', NULL)", "'speed'"},
        {"('far', 'float', 1e300)", "'far'"},      {"('name', 'string', x'00ff')", "'name'"},
        {"(NULL, 'int', 1)", "not text"},
    };
    std::string inserts = "INSERT INTO prefs VALUES ('good', 'int', 5);";
    for (const BadRow& row : badRows) inserts += "INSERT INTO prefs VALUES " + std::string(row.values) + ";";
    WriteDatabase(file(), inserts);
    // IS NOT keeps the row with the NULL key in the result, where <> would drop it, since
    // comparing with NULL gives NULL. quote() shows text, numbers, blobs and NULL differently, so
    // a change of type would be seen too.
    const std::string everyRow =
        "SELECT quote(key), kind, quote(value) FROM prefs WHERE key IS NOT 'other' ORDER BY rowid";
    const std::vector<std::string> before = QueryFile(file(), everyRow);

    LogCapture capture;
    PrefsStore store(folder_);
    for (const BadRow& row : badRows) {
        EXPECT_TRUE(HasErrorMentioning(
            capture, {row.namedInError, file().string(), "reads as unset", "until the key is written again"}))
            << row.values;
    }
    EXPECT_EQ(store.GetInt("good"), 5);
    for (const char* key : {"flag", "coins", "wide", "speed", "far", "name"})
        EXPECT_FALSE(store.HasKey(key)) << key;

    // Committing another key must neither rewrite nor delete the rows that couldn't be read. The
    // new key itself is left out by the query.
    store.SetInt("other", 1);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(QueryFile(file(), everyRow), before);
}

// The note that the file can be written again is logged as an info, which HasErrorMentioning would
// pass over.
bool HasInfoMentioning(const LogCapture& capture, const std::string& piece) {
    for (const LogCapture::Line& line : capture.lines()) {
        if (line.level == LogLevel::Info && line.text.find(piece) != std::string::npos) return true;
    }
    return false;
}

TEST_F(PrefsStoreTest, RefusedCommitsSaySoOnceAndTheChangesReachTheFileOnceItTakesThem) {
    PrefsStore store(folder_, std::chrono::milliseconds(0));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // Opened after the store has created the table, because the trigger below needs it. The
    // trigger refuses "b" alone, so "a" can be inserted and then has to be rolled back with the
    // rest of the transaction.
    Database other = OpenDirectly(file());
    Exec(other.get(),
         "CREATE TRIGGER refuse_b BEFORE INSERT ON prefs WHEN NEW.key = 'b' BEGIN SELECT RAISE(ABORT, 'b "
         "is refused'); END");
    LogCapture capture;
    // Each frame changes a value, so there is something new to commit each time, and the store
    // must still report the trouble just once.
    for (int frame = 0; frame < 5; ++frame) {
        store.SetInt("frame", frame);
        EXPECT_FALSE(store.CommitWhenDue());
    }
    EXPECT_EQ(capture.lines().size(), 1u) << "one line for as long as the trouble lasts";
    EXPECT_TRUE(HasErrorMentioning(capture, {file().string(), "b is refused"}));
    EXPECT_TRUE(store.failing());
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(Query(other.get(), "SELECT key FROM prefs").empty()) << "'a' went back out with 'b'";

    store.SetInt("c", 3);  // changed while the file refuses: kept with the rest
    Exec(other.get(), "DROP TRIGGER refuse_b");
    capture.Clear();
    EXPECT_TRUE(store.CommitWhenDue());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(HasInfoMentioning(capture, file().string() + " can be written again"));
    EXPECT_FALSE(store.failing());
    EXPECT_FALSE(store.dirty());
    // One commit brings everything held back since the first refusal. Of the five values set for
    // "frame", 0 to 4, only the last is written.
    EXPECT_EQ(Query(other.get(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|1", "b|2", "c|3", "frame|4"}));
}

TEST_F(PrefsStoreTest, AfterAFailureFrameCommitsWaitOutTheRetryIntervalAndExplicitOnesDoNot) {
    // Commit and Flush both have to pass over the waiting time, so each gets a run with a fresh
    // folder and a failure of its own.
    for (const bool flush : {false, true}) {
        SCOPED_TRACE(flush ? "Flush" : "Commit");
        fs::remove_all(folder_);
        // An hour can't pass during the test, so a frame commit that succeeded would show that the
        // interval was ignored.
        PrefsStore store(folder_, std::chrono::hours(1));
        store.SetInt("a", 1);
        Database other = OpenDirectly(file());
        Exec(other.get(),
             "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
        EXPECT_FALSE(store.CommitWhenDue());
        // From here on the database would accept the write, so the refusal that follows comes from
        // the waiting time alone.
        Exec(other.get(), "DROP TRIGGER refuse");

        store.SetInt("b", 2);
        EXPECT_FALSE(store.CommitWhenDue()) << "the database is not due for an hour";
        EXPECT_TRUE(Query(other.get(), "SELECT key FROM prefs").empty());
        EXPECT_TRUE(flush ? store.Flush() : store.Commit()) << "pause, quit and Save try at once";
        EXPECT_EQ(Query(other.get(), "SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"a|1", "b|2"}));
    }
}

TEST_F(PrefsStoreTest, UnopenableLocationSaysSoOnceKeepsValuesInMemoryAndSavesThemOnceItOpens) {
    struct Case {
        const char* name;
        fs::path folder;
        // The path where the obstacle goes: the store's folder itself, the database, or its
        // write-ahead log.
        fs::path blocker;
        void (*block)(const fs::path& blocker);
    };
    const auto blockWithFile = [](const fs::path& blocker) { WriteBytes(blocker, "in the way"); };
    const auto blockWithFolder = [](const fs::path& blocker) { fs::create_directories(blocker / "inside"); };
    const Case cases[] = {
        {"the folder is a file", folder_ / "blocked", folder_ / "blocked", blockWithFile},
        {"the database is a folder", folder_ / "db", folder_ / "db" / "prefs.sqlite", blockWithFolder},
        {"its write-ahead log is a folder", folder_ / "wal", folder_ / "wal" / "prefs.sqlite-wal",
         blockWithFolder},
    };
    for (const Case& blocked : cases) {
        SCOPED_TRACE(blocked.name);
        const fs::path expectedFile = blocked.folder / "prefs.sqlite";
        {
            PrefsStore earlier(blocked.folder);
            earlier.SetInt("kept", 1);
            ASSERT_TRUE(earlier.Commit());
        }
        // What the earlier store left is cleared away, so that the obstacle is the one thing the
        // next opening can complain about. The folder goes too when it is empty, because in the
        // first case a file has to take its place.
        fs::remove(expectedFile);
        fs::remove(expectedFile.string() + "-commit");
        if (fs::is_empty(blocked.folder)) fs::remove(blocked.folder);
        blocked.block(blocked.blocker);

        LogCapture capture;
        PrefsStore store(blocked.folder, std::chrono::milliseconds(0));
        EXPECT_TRUE(HasErrorMentioning(capture, {expectedFile.string()}));
        store.SetInt("coins", 3);
        EXPECT_EQ(store.GetInt("coins"), 3);
        // With an interval of zero each of these calls tries to open the store again, and the one
        // line from the first opening has to cover them all.
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(store.CommitWhenDue());
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(store.dirty());
        // What stands in the way isn't the store's own, so it is left where it is.
        EXPECT_TRUE(fs::exists(blocked.blocker));
        EXPECT_TRUE(MovedAsideFiles(blocked.folder.parent_path()).empty());

        fs::remove_all(blocked.blocker);
        // The same store object recovers once the path is free: it opens the database late and
        // writes the values it held in memory until then.
        EXPECT_TRUE(store.CommitWhenDue());
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(PrefsStore(blocked.folder).GetInt("coins"), 3);
    }
}

// A process killed after its commits leaves them in the write-ahead log; a log damaged after that drops
// them, and the next opening says so.
TEST_F(PrefsStoreTest, DamagedWriteAheadLogIsReportedNamingTheFile) {
    struct Damage {
        const char* name;
        void (*apply)(const fs::path& log);
    };
    // Garbage keeps the length, truncation keeps a sound beginning, one flipped header bit makes
    // SQLite ignore the whole log, and removal leaves no log to look at. SQLite itself opens such
    // a database without an error, so the store has to notice the loss.
    const Damage damages[] = {
        {"garbage", [](const fs::path& log) { WriteBytes(log, std::string(ReadBytes(log).size(), 'x')); }},
        {"truncated", [](const fs::path& log) { fs::resize_file(log, fs::file_size(log) / 2); }},
        {"flipped header",
         [](const fs::path& log) {
             std::string bytes = ReadBytes(log);
             bytes[9] = static_cast<char>(bytes[9] ^ 0x40);
             WriteBytes(log, bytes);
         }},
        {"removed", [](const fs::path& log) { fs::remove(log); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const fs::path folder = folder_ / damage.name;
        const fs::path database = folder / "prefs.sqlite";
        {
            // Closed in the ordinary way, so the value 1 is in the database file and outlives
            // whatever happens to the log afterwards.
            PrefsStore first(folder);
            first.SetInt("OV_PLAYER_LAUNCH_COUNT1", 1);
            ASSERT_TRUE(first.Commit());
        }
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore store(folder);
            for (int launch = 2; launch <= 4; ++launch) {
                store.SetInt("OV_PLAYER_LAUNCH_COUNT1", launch);
                if (!store.Commit()) _exit(3);  // each into the write-ahead log
            }
            _exit(0);  // no close, so the write-ahead log is not folded into the database
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        damage.apply(database.string() + "-wal");

        LogCapture capture;
        {
            PrefsStore reopened(folder);
            // How much is left depends on the damage: half a log may still give some of the
            // commits at its start, while the others fall back to 1. So the test asks for less
            // than 4 here and more than 0 at the next opening.
            EXPECT_LT(reopened.GetInt("OV_PLAYER_LAUNCH_COUNT1"), 4);
            EXPECT_EQ(capture.lines().size(), 1u);
            EXPECT_TRUE(HasErrorMentioning(capture, {database.string(), "lost"}));
        }
        capture.Clear();
        EXPECT_GT(PrefsStore(folder).GetInt("OV_PLAYER_LAUNCH_COUNT1", 0), 0);
        EXPECT_TRUE(capture.lines().empty()) << "said once, not at every opening";
    }
}

TEST_F(PrefsStoreTest, AnEmptiedDatabaseIsReportedAsEmptiedNotAsADamagedLog) {
    {
        PrefsStore store(folder_);
        store.SetInt("LEVEL1", 3);
        // Flushed and closed, so that no write-ahead log is left to bring the value back once the
        // file is emptied.
        ASSERT_TRUE(store.Flush());
    }
    // SQLite takes a file of zero length for a new database and reports nothing, so the store has
    // to recognise the loss by itself.
    fs::resize_file(file(), 0);
    LogCapture capture;
    PrefsStore store(folder_);
    EXPECT_FALSE(store.HasKey("LEVEL1"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(HasErrorMentioning(capture, {file().string(), "found empty"}));
    EXPECT_FALSE(capture.Contains("write-ahead log"));
}

// The counterpart of the damaged-log test: commits waiting in the log after a kill are normal, and
// the check for lost ones must not raise a false alarm.
TEST_F(PrefsStoreTest, AnIntactLogAfterAKillReportsNothing) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefsStore store(folder_);
        // The first checkpointed into the database, the others only in the write-ahead log.
        for (int launch = 1; launch <= 3; ++launch) {
            store.SetInt("COUNT", launch);
            if (!(launch < 2 ? store.Flush() : store.Commit())) _exit(3);
        }
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    LogCapture capture;
    // The database file alone would give 1, the value from the flush; 3 shows that both later
    // commits were read from the log.
    EXPECT_EQ(PrefsStore(folder_).GetInt("COUNT"), 3);
    EXPECT_FALSE(HasErrors(capture));
}

// Reuses the temporary folder and also clears the store in use. PlayerPrefs keeps a pointer to a
// store that is local to the test body and gone by TearDown, so it is reset to keep later tests
// from finding it.
class PlayerPrefsTest : public PrefsStoreTest {
protected:
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        PrefsStoreTest::TearDown();
    }
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndEachWriteIsReportedAndDropped) {
    PlayerPrefs::Use(nullptr);
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL1", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME1", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("LANGUAGE1", "EN"), "EN");
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL1"));
    EXPECT_TRUE(capture.lines().empty()) << "reads without a store are quiet";

    // Each call is paired with the name that its error line has to carry, so that a dropped write
    // can be traced to its key.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"SetInt('LEVEL1')", [] { PlayerPrefs::SetInt("LEVEL1", 4); }},
        {"SetFloat('VOLUME1')", [] { PlayerPrefs::SetFloat("VOLUME1", 1.0f); }},
        {"SetString('LANGUAGE1')", [] { PlayerPrefs::SetString("LANGUAGE1", "FR"); }},
        {"DeleteKey('LEVEL1')", [] { PlayerPrefs::DeleteKey("LEVEL1"); }},
        {"DeleteAll", [] { PlayerPrefs::DeleteAll(); }},
        {"Save", [] { PlayerPrefs::Save(); }},
    };
    // Unlike the trouble with a file, which is said once, each dropped write gets a line of its
    // own, because each loses a different change.
    for (const auto& [call, write] : writes) {
        capture.Clear();
        write();
        EXPECT_EQ(capture.lines().size(), 1u) << call;
        EXPECT_TRUE(HasErrorMentioning(capture, {"PlayerPrefs." + std::string(call)})) << call;
    }
}

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInUseAndSaveCommitsIt) {
    PrefsStore store(folder_);
    PlayerPrefs::Use(&store);
    EXPECT_EQ(PlayerPrefs::current(), &store);

    PlayerPrefs::SetInt("LEVEL1", 4);
    PlayerPrefs::SetFloat("VOLUME1", 0.25f);
    PlayerPrefs::SetString("LANGUAGE1", "FR");
    PlayerPrefs::SetInt("TEMP1", 1);
    PlayerPrefs::DeleteKey("TEMP1");
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL1"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME1"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("LANGUAGE1"), "FR");
    EXPECT_FALSE(PlayerPrefs::HasKey("TEMP1"));
    // Setters and deletes go to the store's memory only; the file stays empty until Save commits.
    EXPECT_TRUE(QueryFile(file(), "SELECT key FROM prefs").empty());

    PlayerPrefs::Save();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(QueryFile(file(), "SELECT key FROM prefs ORDER BY key"),
              (std::vector<std::string>{"LANGUAGE1", "LEVEL1", "VOLUME1"}));

    // A delete-all is a pending change like the others, so it too needs a Save before the rows
    // leave the file.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_TRUE(QueryFile(file(), "SELECT key FROM prefs").empty());
}

}  // namespace
}  // namespace engine
