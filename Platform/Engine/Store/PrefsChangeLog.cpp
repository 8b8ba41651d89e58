/*
 * Decodes a binary log of preference changes into records and tells where and why decoding
 * stopped. Read loads the whole file and hands the bytes to Parse, which takes one frame at a
 * time: bounds first, then checksum, sequence number and payload, each check relying on those
 * before it. A file that cannot be loaded gives no contents at all, whereas a bad record ends the
 * walk but keeps the records before it.
 */
#include "Engine/Store/PrefsChangeLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kHeaderBytes = 8;  // payload length, sequence number
constexpr std::size_t kChecksumBytes = 4;

constexpr char kDeleteAllTag = 'A';
constexpr char kDeleteTag = 'D';
constexpr char kIntTag = 'I';
constexpr char kFloatTag = 'F';
constexpr char kStringTag = 'S';

// CRC-32 as in zlib and PNG (reflected polynomial 0xEDB88320), a byte at a time from a table.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        // Each entry is the effect of one byte on the remainder. For n = 128, seven shifts bring c
        // to 1 and the eighth step gives 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Starts at the highest byte, so 2C 01 00 00 gives 300. The caller makes sure that four bytes
// exist at `at`; the cast keeps a byte of 0x80 or more from sign-extending over the others.
std::uint32_t GetUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads a payload front to back; every read fails once the bytes run out.
class PayloadReader {
public:
    // Only a view is held, so the bytes must outlive the reader.
    explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return at_ == bytes_.size(); }
    std::size_t at() const { return at_; }

    std::optional<std::uint32_t> Uint32() {
        // at_ never passes the end, so this subtraction cannot wrap around.
        if (bytes_.size() - at_ < 4) return std::nullopt;
        const std::uint32_t value = GetUint32(bytes_, at_);
        at_ += 4;
        return value;
    }

    std::optional<char> Tag() {
        if (done()) return std::nullopt;
        return bytes_[at_++];
    }

    std::optional<std::string> Text() {
        const std::optional<std::uint32_t> length = Uint32();
        // The length is compared with what is left before any text is copied, so a wild length
        // fails without a huge allocation.
        if (!length || bytes_.size() - at_ < *length) return std::nullopt;
        std::string text(bytes_.substr(at_, *length));
        at_ += *length;
        return text;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The value that follows a key of the given tag; nullopt inside for a delete. A float that is NaN is
// refused: the store never writes one.
std::optional<std::optional<PrefsValue>> ReadValue(char tag, PayloadReader& reader) {
    switch (tag) {
        case kDeleteTag:
            // The outer optional is set and the inner one empty; a plain nullopt here would mean a
            // malformed change.
            return std::optional<PrefsValue>();
        case kIntTag:
            // The bits are reinterpreted as signed: 0xFFFFFFFF becomes -1.
            if (const auto bits = reader.Uint32()) return PrefsValue(static_cast<int>(*bits));
            return std::nullopt;
        case kFloatTag: {
            const auto bits = reader.Uint32();
            if (!bits || std::isnan(std::bit_cast<float>(*bits))) return std::nullopt;
            return PrefsValue(std::bit_cast<float>(*bits));
        }
        case kStringTag:
            if (auto text = reader.Text()) return PrefsValue(std::move(*text));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<PrefsChanges> DecodePayload(std::string_view payload) {
    PrefsChanges changes;
    PayloadReader reader(payload);
    while (!reader.done()) {
        // The loop condition guarantees a byte here, so Tag has a value.
        const char tag = *reader.Tag();
        if (tag == kDeleteAllTag) {
            // Changes made earlier in the record no longer matter, while later ones apply on top:
            // set a, delete all, set b leaves deleteAll with b alone.
            changes.keys.clear();
            changes.deleteAll = true;
            continue;
        }
        std::optional<std::string> key = reader.Text();
        if (!key) return std::nullopt;
        std::optional<std::optional<PrefsValue>> value = ReadValue(tag, reader);
        if (!value) return std::nullopt;
        // The last change to a key wins, so a set followed by a delete leaves just the delete. An
        // unknown tag has its key read first and is then refused by ReadValue.
        changes.keys.insert_or_assign(std::move(*key), std::move(*value));
    }
    return changes;
}

// Reads errno, so it must be called before another system call can change it.
std::string SystemError(std::string_view action) {
    return std::string(action) + ": " + std::strerror(errno);
}

std::optional<std::string> ReadAll(int fd, std::string& failure) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        failure = SystemError("checking");
        return std::nullopt;
    }
    // A folder can be opened for reading too, and st_size is a dependable byte count only for a
    // regular file.
    if (!S_ISREG(status.st_mode)) {
        failure = "it is not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > PrefsChangeLog::kMaxReadBytes) {
        failure = "it holds " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(PrefsChangeLog::kMaxReadBytes) + " a log is read up to";
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may return fewer bytes than asked for, so the loop continues from `done` until
        // the buffer is full.
        const ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure = SystemError("reading");
            return std::nullopt;
        }
        if (got == 0) break;  // shorter than it was a moment ago
        done += static_cast<std::size_t>(got);
    }
    // Drops the zero bytes that were never filled, which Parse would otherwise take for file
    // content.
    bytes.resize(done);
    return bytes;
}

}  // namespace

int PrefsChangeLog::NextSequence(int sequence) {
    // Testing for the maximum first avoids signed overflow, and restarting at 1 agrees with Parse,
    // which refuses 0.
    return sequence == std::numeric_limits<int>::max() ? 1 : sequence + 1;
}

PrefsChangeLog::Contents PrefsChangeLog::Parse(std::string_view bytes) {
    Contents contents;
    std::size_t at = 0;
    // Sees `at` by reference, so the offset is the start of the record being checked. It moves the
    // contents out, so its result has to be returned at once.
    const auto stop = [&](Contents::End end, std::string problem) {
        contents.end = end;
        contents.problemOffset = at;
        contents.problem = std::move(problem);
        return std::move(contents);
    };
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        if (left < kHeaderBytes) return stop(Contents::End::Torn, "its header is cut short");
        const std::size_t payloadBytes = GetUint32(bytes, at);
        // The first comparison keeps the second subtraction from wrapping. With 20 bytes left and
        // a payload of 9, 12 remain after the header and 3 after the payload, too few for the
        // checksum.
        if (left - kHeaderBytes < payloadBytes || left - kHeaderBytes - payloadBytes < kChecksumBytes) {
            return stop(Contents::End::Torn, "it runs past the end of the file");
        }
        const std::string_view framed = bytes.substr(at, kHeaderBytes + payloadBytes);
        if (GetUint32(bytes, at + framed.size()) != Crc32(framed)) {
            return stop(Contents::End::Damaged, "its checksum does not match");
        }
        const std::uint32_t sequence = GetUint32(bytes, at + 4);
        if (sequence == 0 || sequence > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
            return stop(Contents::End::Damaged,
                        "its sequence number " + std::to_string(sequence) + " is out of range");
        }
        // The first record may carry any number in range, as there is nothing to compare it with.
        if (!contents.records.empty()) {
            const int expected = NextSequence(contents.records.back().sequence);
            if (static_cast<int>(sequence) != expected) {
                return stop(Contents::End::Damaged, "its sequence number " + std::to_string(sequence) +
                                                        " does not follow " +
                                                        std::to_string(contents.records.back().sequence));
            }
        }
        std::optional<PrefsChanges> changes = DecodePayload(framed.substr(kHeaderBytes));
        if (!changes) return stop(Contents::End::Damaged, "its changes are malformed");
        contents.records.push_back({static_cast<int>(sequence), std::move(*changes)});
        // A payload of 10 bytes moves on by 8 + 10 + 4 = 22.
        at += framed.size() + kChecksumBytes;
    }
    return contents;
}

std::optional<PrefsChangeLog::Contents> PrefsChangeLog::Read(const std::filesystem::path& file,
                                                             std::string& failure) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block
    if (fd < 0) {
        failure = SystemError("opening");
        return std::nullopt;
    }
    const std::optional<std::string> bytes = ReadAll(fd, failure);
    // Closed before the result is looked at, so that both outcomes release the descriptor; the
    // failure text is already made by then.
    close(fd);
    if (!bytes) return std::nullopt;
    // A torn or damaged log still counts as read, so callers have to look at `end` as well.
    return Parse(*bytes);
}

}  // namespace engine
