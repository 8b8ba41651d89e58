#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Store/PrefsChanges.h"

namespace engine {

// Reads the change log, <database>-changes, that an earlier version of the store appended each
// commit to and folded into the database now and then. The store folds what one holds once, when it
// opens, and removes it; nothing writes one any more.
//
// A record is framed as: payload length (4 bytes), sequence number (4 bytes), the payload, then a
// CRC-32 over the length, the number and the payload (4 bytes), all integers little-endian. The
// payload is a list of changes, each a one-byte tag and its operands: 'A' (delete all), 'D' key
// (delete key), 'I' key int32, 'F' key float32 bits, 'S' key text, where a key or a text is its length
// (4 bytes) and its bytes. Sequence numbers run on from record to record (after the largest int
// comes 1), so a record that does not follow its predecessor is damaged too.
class PrefsChangeLog {
public:
    struct Record {
        int sequence = 0;
        PrefsChanges changes;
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

    PrefsChangeLog() = delete;

    static int NextSequence(int sequence);
    // Reads records up to the first that is incomplete (Torn: it runs past the end, as a write cut
    // short leaves it) or fails its checks (Damaged); nothing after that point is trusted.
    static Contents Parse(std::string_view bytes);
    // None, with the reason in `failure`, when the file can't be read: the file system refuses, it is
    // not a regular file, or it is too big.
    static std::optional<Contents> Read(const std::filesystem::path& file, std::string& failure);
};

}  // namespace engine
