/*
 * Turns a .wav file into a clip in two stages. Load walks the RIFF chunks through RiffReader,
 * keeps the format and the place and size of the sample data, and refuses a damaged header with an
 * error line. It hands the clip a reader that captured these values, and the first call of sound()
 * runs that reader, which opens the file again and has ReadPcm convert the samples. The length is
 * therefore known from the start, while the file must still be in place when the samples are first
 * wanted.
 */
#include "Audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

// The comma expression makes the call the initializer of a constant, so the loader is registered
// during static initialization.
[[maybe_unused]] const bool registered =
    (Resources::RegisterLoader(typeid(AudioClip), {".wav"}, AudioClip::Load), true);

// Little-endian fields of a RIFF file.
class RiffReader {
public:
    explicit RiffReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        std::error_code error;
        size_ = std::filesystem::file_size(file, error);
        // With a size of 0 every chunk seems to run past the end, so Load refuses a file whose
        // size can't be told.
        if (error) size_ = 0;
    }
    bool good() const { return static_cast<bool>(in_); }
    std::uint64_t position() { return static_cast<std::uint64_t>(in_.tellg()); }
    std::uint64_t size() const { return size_; }

    std::string Tag() {
        std::array<char, 4> tag{};
        in_.read(tag.data(), tag.size());
        // Fewer than four bytes left gives an empty tag, which Load takes as the end of the
        // chunks.
        return in_ ? std::string(tag.data(), tag.size()) : std::string();
    }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bytes(4)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Bytes(2)); }
    void Skip(std::uint64_t count) { in_.seekg(static_cast<std::streamoff>(count), std::ios::cur); }
    std::istream& stream() { return in_; }

private:
    std::uint64_t Bytes(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            const int byte = in_.get();
            // A 0 from a short read looks like a stored 0, but the failed get also fails the
            // stream, so good() tells them apart.
            if (byte < 0) return 0;
            // The lowest byte comes first: 0x44 0xAC 0x00 0x00 gives 68 + 172 * 256 = 44100.
            value |= static_cast<std::uint64_t>(byte) << (8 * i);
        }
        return value;
    }

    std::ifstream in_;
    std::uint64_t size_ = 0;
};

struct WavFormat {
    int encoding = 0;  // 1: PCM
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

constexpr int kPcm = 1;

// The samples of 8-bit (unsigned) or 16-bit (signed, little-endian) PCM as numbers in [-1, 1]; none
// for any other encoding.
std::shared_ptr<const AudioSamples> ReadPcm(std::istream& in, std::uint32_t bytes, const WavFormat& format) {
    const int sampleBytes = format.bitsPerSample / 8;
    // The frame size must match the sample size, as the loop below steps through tightly packed
    // samples; 24-bit sound has 3 bytes per sample and is turned down here.
    if (format.encoding != kPcm || (sampleBytes != 1 && sampleBytes != 2) ||
        format.blockAlign != sampleBytes * format.channels)
        return nullptr;
    std::vector<unsigned char> raw(bytes);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes));
    // The file is opened again long after Load checked it, so it may have become shorter; part of
    // a sound counts as none.
    if (in.gcount() != static_cast<std::streamsize>(bytes)) return nullptr;
    auto sound = std::make_shared<AudioSamples>();
    sound->channels = format.channels;
    sound->frequency = format.frequency;
    sound->values.reserve(bytes / static_cast<std::uint32_t>(sampleBytes));
    // The bound leaves out an incomplete last sample: 5 bytes of 16-bit sound give the samples at
    // 0 and 2 and drop the last byte.
    for (size_t at = 0; at + static_cast<size_t>(sampleBytes) <= raw.size();
         at += static_cast<size_t>(sampleBytes)) {
        if (sampleBytes == 1) {
            // Unsigned samples rest at 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
            sound->values.push_back((static_cast<float>(raw[at]) - 128.0f) / 128.0f);
        } else {
            // The cast to 16 bits restores the sign: 0x00 0x80 makes 0x8000, which is -32768 and
            // so -1.
            const auto value = static_cast<std::int16_t>(raw[at] | (raw[at + 1] << 8));
            sound->values.push_back(static_cast<float>(value) / 32768.0f);
        }
    }
    return sound;
}

std::unique_ptr<Asset> Broken(const std::filesystem::path& file, std::string_view problem) {
    Debug::LogError(file.string() + ": broken audio file: " + std::string(problem));
    return nullptr;
}

}  // namespace

std::unique_ptr<Asset> AudioClip::Load(const std::filesystem::path& file) {
    RiffReader riff(file);
    if (riff.Tag() != "RIFF") return Broken(file, "not a RIFF file");
    riff.U32();
    if (riff.Tag() != "WAVE") return Broken(file, "not a WAVE file");
    std::optional<WavFormat> format;
    std::optional<std::uint32_t> dataBytes;
    // Stops at the first "data" chunk without skipping it, which leaves the stream on the first
    // sample byte; dataStart relies on that.
    while (!dataBytes) {
        const std::string tag = riff.Tag();
        if (tag.empty()) break;
        const std::uint32_t chunkBytes = riff.U32();
        // Summed in 64 bits, so that a huge chunk size can't wrap around and pass the check below.
        const std::uint64_t chunkEnd = riff.position() + chunkBytes;
        if (!riff.good() || chunkEnd > riff.size())
            return Broken(file, "chunk \"" + tag + "\" runs past the end of the file");
        if (tag == "fmt ") {
            if (chunkBytes < 16) return Broken(file, "the \"fmt \" chunk is too short");
            WavFormat read;
            read.encoding = riff.U16();
            read.channels = riff.U16();
            read.frequency = static_cast<int>(riff.U32());
            riff.U32();  // bytes per second
            read.blockAlign = riff.U16();
            read.bitsPerSample = riff.U16();
            format = read;
            // Skips what a longer format chunk holds beyond the 16 bytes read, and the padding:
            // with 18 bytes, 2 are skipped.
            riff.Skip(chunkEnd - riff.position() + (chunkBytes & 1u));
        } else if (tag == "data") {
            dataBytes = chunkBytes;
        } else {
            riff.Skip(chunkBytes + (chunkBytes & 1u));  // chunks are padded to an even size
        }
    }
    if (!format) return Broken(file, "no \"fmt \" chunk before the samples");
    if (!dataBytes) return Broken(file, "no \"data\" chunk");
    // These values are divisors later, here and in length(). A rate too large for an int has
    // turned negative and is refused too.
    if (format->channels <= 0 || format->frequency <= 0 || format->blockAlign <= 0)
        return Broken(file, "the \"fmt \" chunk gives no channels, rate or frame size");
    // One block holds a sample for each channel: 176400 bytes of 16-bit stereo, at 4 bytes a
    // block, are 44100 samples per channel.
    const int samples = static_cast<int>(*dataBytes / static_cast<std::uint32_t>(format->blockAlign));
    const std::uint64_t dataStart = riff.position();
    // Everything is captured by value, because the reader runs after Load has returned and its
    // stream is closed.
    return std::make_unique<AudioClip>(
        samples, format->channels, format->frequency,
        [file, dataStart, bytes = *dataBytes, pcm = *format]() -> std::shared_ptr<const AudioSamples> {
            std::ifstream in(file, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(dataStart));
            return ReadPcm(in, bytes, pcm);
        });
}

const std::shared_ptr<const AudioSamples>& AudioClip::sound() const {
    // The exchange empties readSound_ before the call, so the file is read at most once, even when
    // the result is none, and the captured values are released afterwards.
    if (readSound_) sound_ = std::exchange(readSound_, nullptr)();
    return sound_;
}

}  // namespace engine
