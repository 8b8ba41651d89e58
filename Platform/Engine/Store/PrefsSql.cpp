/*
 * Turns SQLite's result codes, statements and rows into exceptions, owning handles and typed
 * preference values. Failures that SQLite reports go through ThrowUnlessOk, whose StoreError
 * carries a corrupt flag that PrefsStore uses to decide whether to move the file aside. At
 * opening, CheckIntegrity and HasPrefsTable vet the file before DecodeRow reads its rows. A bad
 * row costs only itself, while a damaged file or a table of another shape throws.
 */
#include "Engine/Store/PrefsSql.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "Engine/Runtime/Debug.h"

namespace engine::prefs_sql {

namespace {

namespace fs = std::filesystem;

// PRAGMA table_info(prefs) of kCreateTable, one "name:type:primary key" per column.
constexpr std::string_view kExpectedColumns = "key:text:1,kind:text:0,value::0";

// Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT. Without the mask, extended codes would not match.
bool IsCorruption(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form, and characters
    // after an embedded NUL are kept. SQL NULL becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

std::string Lowercase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<PrefsValue> ReadInt(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(row, column);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    // SQLite integers have 64 bits; 3000000000 is refused here rather than wrapped to a negative
    // int.
    if (!fits) return std::nullopt;
    return static_cast<int>(value);
}

// Whole numbers are accepted too: someone editing the file by hand may well write 2 for 2.0.
std::optional<PrefsValue> ReadFloat(sqlite3_stmt* row, int column) {
    const int type = sqlite3_column_type(row, column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = sqlite3_column_double(row, column);
    // Infinity passes, since float can hold it, but a finite 1e39 is refused because it lies
    // beyond float's range.
    const bool outOfRange = std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max();
    if (std::isnan(value) || outOfRange) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<PrefsValue> ReadString(sqlite3_stmt* row, int column) {
    // Checked first because reading a number as text would make SQLite convert it, hiding the
    // mismatch.
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) return std::nullopt;
    return ColumnText(row, column);
}

// `kind` is one of kKindNames.
std::optional<PrefsValue> ReadValue(std::string_view kind, sqlite3_stmt* row, int column) {
    if (kind == kKindNames[0]) return ReadInt(row, column);
    if (kind == kKindNames[1]) return ReadFloat(row, column);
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

}  // namespace

void ThrowUnlessOk(int resultCode, sqlite3* db, std::string_view action) {
    if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
    throw StoreError(std::string(action) + ": " + sqlite3_errmsg(db), IsCorruption(resultCode));
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // With no tail pointer passed, anything after the first statement in `sql` is silently
    // ignored.
    const int resultCode = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    ThrowUnlessOk(resultCode, db, sql);
    return statement;
}

std::string Run(sqlite3* db, std::string_view sql) {
    Statement statement = Prepare(db, sql);
    const int resultCode = sqlite3_step(statement.get());
    ThrowUnlessOk(resultCode, db, sql);
    // The text is copied out before the statement is finalized on return; further rows are never
    // read.
    return resultCode == SQLITE_ROW ? ColumnText(statement.get(), 0) : std::string();
}

void RunBound(sqlite3* db, sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    // Reset comes before the check so that a failed statement can run again too. The bindings
    // survive it, so callers bind each parameter anew.
    sqlite3_reset(statement);
    ThrowUnlessOk(resultCode, db, sqlite3_sql(statement));
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    ThrowUnlessOk(
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), db,
        "binding text");
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const PrefsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        ThrowUnlessOk(sqlite3_bind_int(statement, index, *number), db, "binding an int");
    } else if (const float* real = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so ReadFloat gets the same float back.
        ThrowUnlessOk(sqlite3_bind_double(statement, index, *real), db, "binding a float");
    } else {
        BindText(db, statement, index, std::get<std::string>(value));
    }
}

void CheckIntegrity(sqlite3* db) {
    const std::string verdict = Run(db, "PRAGMA integrity_check");
    if (verdict != "ok") throw StoreError("integrity check failed: " + verdict, true);
}

bool HasPrefsTable(sqlite3* db) {
    Statement info = Prepare(db, "PRAGMA table_info(prefs)");
    std::string columns;
    int resultCode = SQLITE_OK;
    while ((resultCode = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (!columns.empty()) columns += ',';
        // Fields 1, 2 and 5 are the name, declared type and primary key position. The value column
        // has no declared type, hence "value::0", and so SQLite stores each value in the type it
        // was bound with.
        columns += Lowercase(ColumnText(info.get(), 1)) + ':' + Lowercase(ColumnText(info.get(), 2)) + ':' +
                   std::to_string(sqlite3_column_int(info.get(), 5));
    }
    ThrowUnlessOk(resultCode, db, "PRAGMA table_info(prefs)");
    if (columns.empty()) return false;
    // Flagged corrupt, so PrefsStore moves the file aside and starts a fresh one.
    if (columns != kExpectedColumns) throw StoreError("unexpected prefs table columns " + columns, true);
    return true;
}

std::optional<std::pair<std::string, PrefsValue>> DecodeRow(sqlite3_stmt* row, const fs::path& file) {
    // SQLite lets a TEXT PRIMARY KEY hold NULL or a blob, so the key's type is not a given.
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
    std::optional<PrefsValue> value = ReadValue(kind, row, 2);
    if (!value) {
        LogSkippedRow(file, "key '" + key + "' holds a value that is not a valid " + kind);
        return std::nullopt;
    }
    return std::pair{std::move(key), std::move(*value)};
}

}  // namespace engine::prefs_sql
