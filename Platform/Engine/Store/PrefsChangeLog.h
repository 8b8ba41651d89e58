#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The preference store's append-only log of committed changes, <database>-changes beside its database.
// A commit appends one record in one write() call, which costs far less than a database transaction;
// the store folds the log into the database now and then and empties it.
//
// A record is framed as: payload length (4 bytes), sequence number (4 bytes), the payload, then a
// CRC-32 over the length, the number and the payload (4 bytes), all integers little-endian. The
// payload is a list of changes, each a one-byte tag and its operands: 'A' (delete all), 'D' key
// (delete key), 'I' key int32, 'F' key float32 bits, 'S' key text, where a key or a text is its length
// (4 bytes) and its bytes. Sequence numbers run on from record to record (after the largest int
// comes 1), so a record that does not follow its predecessor is damaged too.
class PrefsChangeLog {
public:
    using Value = std::variant<int, float, std::string>;

    // The changes of one commit, or of several merged in order: a pending delete-all comes first, then
    // each key's last value (nullopt deletes the key).
    struct Changes {
        bool deleteAll = false;
        std::map<std::string, std::optional<Value>, std::less<>> keys;

        bool empty() const { return !deleteAll && keys.empty(); }
        void Clear();
        // Adds changes made after these, as if both had been made in turn.
        void Merge(Changes later);
        bool operator==(const Changes&) const = default;
    };

    struct Record {
        int sequence = 0;
        Changes changes;
        bool operator==(const Record&) const = default;
    };

    // What a log holds: its readable records, and whether something unreadable follows them.
    struct Contents {
        enum class End { Clean, Torn, Damaged };

        std::vector<Record> records;
        End end = End::Clean;
        std::size_t problemOffset = 0;  // where the torn or damaged record starts
        std::string problem;            // what is wrong with it
    };

    // A log bigger than this is not read into memory.
    static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

    static int NextSequence(int sequence);
    static std::string Encode(int sequence, const Changes& changes);
    // A record of any payload bytes, with its length and checksum.
    static std::string Frame(int sequence, std::string_view payload);
    // Reads records up to the first that is incomplete (Torn: it runs past the end, as a write cut
    // short leaves it) or fails its checks (Damaged); nothing after that point is trusted.
    static Contents Parse(std::string_view bytes);

    explicit PrefsChangeLog(std::filesystem::path file);
    ~PrefsChangeLog();
    PrefsChangeLog(const PrefsChangeLog&) = delete;
    PrefsChangeLog& operator=(const PrefsChangeLog&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The bytes the log holds, as far as this process has read and written it.
    std::size_t size() const { return size_; }

    // Each returns false with the reason in `failure` when the file system refuses.
    std::optional<Contents> Read(std::string& failure);
    // Appends one encoded record. A write cut short is undone; when even that fails, no record is
    // appended again until Truncate succeeds, so that none follows a torn one.
    bool Append(std::string_view record, std::string& failure);
    // Cuts the log back to its first `length` bytes: 0 empties it, a torn or damaged record's offset
    // drops that record and what follows, so that the next one is appended after a whole record.
    bool Truncate(std::size_t length, std::string& failure);
    // Whether appends are refused until Truncate succeeds.
    bool awaitingTruncate() const { return resetNeeded_; }
    // The next use opens the file again.
    void Close();

private:
    bool Open(std::string& failure);

    std::filesystem::path file_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool resetNeeded_ = false;
};

}  // namespace engine
