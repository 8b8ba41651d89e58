/*
 * Checks the change log's byte format by round trip: records are encoded, joined into one string
 * and given to Parse, which reports the records it could read, how the reading ended and the
 * offset where trouble began. Three endings are told apart: Clean at a record boundary, Torn when
 * the last record is cut short, and Damaged when the bytes are there but can't be right. Bad input
 * is made by cutting or altering encoded records, or by framing hand-made changes with a checksum
 * that holds. The last test leaves bytes aside and checks how Merge folds later changes into
 * earlier ones.
 */
#include "Engine/Store/PrefsChangeLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;
using Changes = PrefsChangeLog::Changes;
using Contents = PrefsChangeLog::Contents;
using Record = PrefsChangeLog::Record;

// "level" is shared by all values of n, so a later set overwrites it, while "played n" belongs to
// one n and shows whether that set's own key was kept.
Changes Some(int n) {
    Changes changes;
    changes.keys["level"] = n;
    changes.keys["played " + std::to_string(n)] = "yes"s;
    return changes;
}

std::string EncodeAll(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) bytes += PrefsChangeLog::Encode(record.sequence, record.changes);
    return bytes;
}

TEST(PrefsChangeLog, RecordsReadBackAsTheyWereWritten) {
    Changes everyKind;
    everyKind.deleteAll = true;
    everyKind.keys["int min"] = INT_MIN;
    everyKind.keys["int max"] = INT_MAX;
    // -0.0f == 0.0f is true, so comparing the records would miss a lost sign; the signbit check at
    // the end catches it.
    everyKind.keys["float"] = -0.0f;
    everyKind.keys["infinite"] = std::numeric_limits<float>::infinity();
    everyKind.keys["smallest"] = std::numeric_limits<float>::denorm_min();
    // The s suffix keeps the nul and what follows it in both key and text; a plain literal would
    // stop at the nul.
    everyKind.keys["text with a \0 inside"s] = "caf\xC3\xA9\0!"s;
    everyKind.keys["empty"] = ""s;
    everyKind.keys[""] = 1;
    everyKind.keys["deleted"] = std::nullopt;
    const std::vector<Record> records{{1, everyKind}, {2, Changes{}}, {3, Some(3)}};

    const Contents contents = PrefsChangeLog::Parse(EncodeAll(records));
    EXPECT_EQ(contents.end, Contents::End::Clean);
    EXPECT_EQ(contents.records, records);
    EXPECT_TRUE(std::signbit(std::get<float>(*contents.records[0].changes.keys.at("float"))));
}

TEST(PrefsChangeLog, SequenceNumbersRunOnPastTheLargestInt) {
    // The count wraps to 1, not 0, because 0 is refused as out of range.
    EXPECT_EQ(PrefsChangeLog::NextSequence(INT_MAX), 1);
    const std::vector<Record> records{{INT_MAX - 1, Some(1)}, {INT_MAX, Some(2)}, {1, Some(3)}};
    const Contents contents = PrefsChangeLog::Parse(EncodeAll(records));
    EXPECT_EQ(contents.end, Contents::End::Clean);
    EXPECT_EQ(contents.records, records);

    // After INT_MAX only 1 may follow, so 2 means that a record is gone.
    const Contents skipped = PrefsChangeLog::Parse(EncodeAll({{INT_MAX, Some(1)}, {2, Some(2)}}));
    EXPECT_EQ(skipped.end, Contents::End::Damaged);
    EXPECT_NE(skipped.problem.find("2 does not follow " + std::to_string(INT_MAX)), std::string::npos)
        << skipped.problem;
}

TEST(PrefsChangeLog, ARecordCutShortAnywhereIsTornAndTheOnesBeforeItRead) {
    const std::string first = PrefsChangeLog::Encode(1, Some(1));
    const std::string second = PrefsChangeLog::Encode(2, Some(2));
    // With kept at 0 the bytes end on the first record's boundary, which is Clean. From one byte
    // up to one short of the whole, the second record is Torn and the problem offset is its start.
    for (std::size_t kept = 0; kept < second.size(); ++kept) {
        SCOPED_TRACE(kept);
        const Contents contents = PrefsChangeLog::Parse(first + second.substr(0, kept));
        ASSERT_EQ(contents.records.size(), 1u);
        EXPECT_EQ(contents.records[0].changes, Some(1));
        EXPECT_EQ(contents.end, kept == 0 ? Contents::End::Clean : Contents::End::Torn);
        if (kept > 0) {
            EXPECT_EQ(contents.problemOffset, first.size());
        }
    }
}

TEST(PrefsChangeLog, DamageStopsTheReadingAndSaysWhere) {
    const std::string first = PrefsChangeLog::Encode(1, Some(1));
    const std::string second = PrefsChangeLog::Encode(2, Some(2));
    const std::string third = PrefsChangeLog::Encode(3, Some(3));

    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    std::string flipped = second;
    // One bit changes and the length stays, so the third record still starts where it should, and
    // must not be read all the same.
    flipped[12] = static_cast<char>(flipped[12] ^ 0x20);
    std::string zeroed = second;
    std::memset(zeroed.data(), 0, zeroed.size());
    // Each case begins with an intact record, so one record is read and the problem lies at
    // first.size(). In the hand-framed changes a tag is followed by a four-byte key length, the
    // key and the value: "I\1\0\0\0k\1\0" has a one-byte key and then two bytes where an int needs
    // four.
    const Case cases[] = {
        {"a flipped bit", first + flipped + third, "checksum"},
        {"zeroed bytes", first + zeroed + third, "checksum"},
        {"a number that does not follow", first + PrefsChangeLog::Encode(3, Some(2)) + third,
         "does not follow"},
        {"a number out of range", first + PrefsChangeLog::Encode(0, Some(2)), "out of range"},
        // Checksums that hold over changes the store never writes.
        {"an unknown tag", first + PrefsChangeLog::Frame(2, "X\1\0\0\0k"s), "malformed"},
        {"a key longer than the record", first + PrefsChangeLog::Frame(2, "I\xff\0\0\0k"s), "malformed"},
        {"a value cut short", first + PrefsChangeLog::Frame(2, "I\1\0\0\0k\1\0"s), "malformed"},
        {"a float that is NaN", first + PrefsChangeLog::Frame(2, "F\1\0\0\0k\0\0\xc0\x7f"s), "malformed"},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const Contents contents = PrefsChangeLog::Parse(damaged.bytes);
        EXPECT_EQ(contents.end, Contents::End::Damaged);
        ASSERT_EQ(contents.records.size(), 1u);
        EXPECT_EQ(contents.records[0].changes, Some(1));
        EXPECT_EQ(contents.problemOffset, first.size());
        EXPECT_NE(contents.problem.find(damaged.problem), std::string::npos) << contents.problem;
    }
}

TEST(PrefsChangeLog, MergingKeepsEachKeysLastChangeAndADeleteAllDropsWhatCameBefore) {
    Changes merged = Some(1);
    Changes later;
    later.keys["level"] = std::nullopt;
    later.keys["new"] = 2.5f;
    merged.Merge(later);
    EXPECT_FALSE(merged.deleteAll);
    // The deletion stays in the merged set as an entry without a value. Were the entry dropped
    // instead, nothing would tell the database to delete its row.
    EXPECT_EQ(merged.keys.at("level"), std::nullopt);
    EXPECT_EQ(merged.keys.at("new"), PrefsChangeLog::Value(2.5f));
    EXPECT_EQ(merged.keys.at("played 1"), PrefsChangeLog::Value("yes"s));

    Changes wipe;
    wipe.deleteAll = true;
    wipe.keys["after"] = 1;
    merged.Merge(wipe);
    EXPECT_EQ(merged, wipe);
    merged.Merge(Some(3));
    EXPECT_TRUE(merged.deleteAll) << "the delete-all stays ahead of later changes";
    // The three are "after" from the wipe, and "level" and "played 3" from Some(3).
    EXPECT_EQ(merged.keys.size(), 3u);
}

}  // namespace
}  // namespace engine
