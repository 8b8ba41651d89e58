#pragma once

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Store/PrefsChanges.h"

// The preference store's SQL: its table, statements and rows.
namespace engine::prefs_sql {

constexpr std::string_view kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value)";
// The kind column's text for each alternative of PrefsValue, by index.
constexpr std::array<std::string_view, 3> kKindNames{"int", "float", "string"};
static_assert(std::variant_size_v<PrefsValue> == kKindNames.size());

// Thrown by the helpers below. `corrupt` separates a damaged file from failures that say nothing
// about its contents (a lock, a full disk, a missing permission).
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& what, bool corrupt) : std::runtime_error(what), corrupt_(corrupt) {}
    bool corrupt() const { return corrupt_; }

private:
    bool corrupt_;
};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void ThrowUnlessOk(int resultCode, sqlite3* db, std::string_view action);
Statement Prepare(sqlite3* db, std::string_view sql);
// Runs one statement; returns the first column of its first row, or "" when it yields no row.
std::string Run(sqlite3* db, std::string_view sql);
// Runs a prepared statement, with its parameters bound, and readies it for the next run.
void RunBound(sqlite3* db, sqlite3_stmt* statement);
void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text);
void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const PrefsValue& value);
void CheckIntegrity(sqlite3* db);
// Returns false when there is no prefs table yet; throws when there is one of another shape, since the
// store could neither read nor write it safely.
bool HasPrefsTable(sqlite3* db);
// One row of SELECT key, kind, value; an unreadable row is logged, naming `file`, and yields nothing.
std::optional<std::pair<std::string, PrefsValue>> DecodeRow(sqlite3_stmt* row,
                                                            const std::filesystem::path& file);

}  // namespace engine::prefs_sql
