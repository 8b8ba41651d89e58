// Audio clips read from .wav files and audio sources: real-time playback, one-shots that overlap,
// the record of every play, and what the sound output hears.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Audio/AudioSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An eighth of a second is exact in binary, and the waits below are multiples of it, so a clip's
// end falls exactly on a frame.
constexpr double kFrame = 0.125;

// Builds file contents piece by piece. The methods return the object itself, so a chunk reads as
// one chain in file order.
struct Bytes {
    std::string data;
    Bytes& Tag(const char* tag) {
        // Takes exactly four characters, so shorter names need their padding, as in "fmt " with
        // its space.
        data.append(tag, 4);
        return *this;
    }
    Bytes& U32(std::uint32_t value) { return Little(value, 4); }
    Bytes& U16(std::uint16_t value) { return Little(value, 2); }
    Bytes& Zeros(size_t count) {
        data.append(count, '\0');
        return *this;
    }
    Bytes& Little(std::uint32_t value, int count) {
        // Lowest byte first, as RIFF files store numbers: 44100 is 0xAC44 and comes out as 44 AC
        // 00 00 with a count of 4.
        for (int i = 0; i < count; ++i) data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
};

// 16-bit PCM: a "fmt " chunk, then the sample bytes as a "data" chunk.
Bytes FormatChunk(std::uint16_t channels, std::uint32_t rate) {
    Bytes fmt;
    // After the chunk size of 16 come the PCM format number, channels, rate, bytes per second,
    // bytes per frame and bits per sample. Stereo at 44100 Hz gives 176400 bytes per second and 4
    // per frame.
    fmt.Tag("fmt ").U32(16).U16(1).U16(channels).U32(rate).U32(rate * channels * 2).U16(channels * 2).U16(16);
    return fmt;
}
std::string Riff(const std::string& chunks) {
    Bytes riff;
    // The RIFF size leaves out its own tag and size field but counts the four bytes of "WAVE",
    // hence the 4.
    riff.Tag("RIFF").U32(static_cast<std::uint32_t>(4 + chunks.size())).Tag("WAVE");
    return riff.data + chunks;
}
// Mono 16-bit PCM of the given sample values at 8000 Hz.
std::string WavOf(const std::vector<std::int16_t>& samples) {
    Bytes data;
    data.Tag("data").U32(static_cast<std::uint32_t>(2 * samples.size()));
    // The cast keeps the bit pattern of negative samples: -32768 becomes 0x8000 and is written as
    // 00 80.
    for (const auto sample : samples) data.U16(static_cast<std::uint16_t>(sample));
    return Riff(FormatChunk(1, 8000).data + data.data);
}
std::string Wav(double seconds, std::uint16_t channels = 1, std::uint32_t rate = 8000) {
    // The cast cuts to whole frames before the bytes are counted, so the data never ends inside a
    // frame. Half a second of mono at 8000 Hz is 4000 frames, or 8000 bytes, all silence.
    const auto sampleBytes = static_cast<std::uint32_t>(seconds * rate) * channels * 2;
    Bytes data;
    data.Tag("data").U32(sampleBytes).Zeros(sampleBytes);
    return Riff(FormatChunk(channels, rate).data + data.data);
}

// Gives each test a temporary resource folder with two silent clips, Win of 1 s and Kick of 0.5 s,
// and a world that reads from it. The world is optional so that it can start after the files are
// written and end before they are deleted.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        fs::create_directories(root_ / "Sounds");
        Write("Sounds/Win.wav", Wav(1.0));
        Write("Sounds/Kick.wav", Wav(0.5));
        world_.emplace(Settings());
        world_->LoadEmptyScene("Test");
    }
    ~AudioTest() override {
        // The world goes first, since both its resources and its data folder lie under the
        // directory removed next.
        world_.reset();
        fs::remove_all(root_);
    }

    WorldSettings Settings() const {
        WorldSettings settings;
        settings.dataDir = root_ / "data";
        settings.resourceRoots = {root_};
        return settings;
    }
    void Write(const std::string& path, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be loaded on the next line. Binary mode keeps bytes that look like line ends
        // unchanged.
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    AudioSource& Source(const char* name = "Speaker") {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        // Keeps the source quiet until a test plays it, so the record of plays holds just the
        // test's own.
        source.SetPlayOnAwake(false);
        return source;
    }
    void Seconds(double seconds) {
        // The small tolerance keeps a rounding remainder from adding a frame: 0.375 runs three
        // frames, at 0, 0.125 and 0.25.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world_->Frame(kFrame);
    }
    static AudioClip* Clip(const char* path) { return Resources::Load<AudioClip>(path); }

    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path root_ = fs::temp_directory_path() / ("striker-audio-" + std::to_string(getpid()));
    std::optional<World> world_;
};

TEST_F(AudioTest, ClipTakesItsFormatAndLengthFromTheHeader) {
    // A chunk of odd size before the format must be skipped with its padding byte.
    Bytes info;
    // The size field says 3, but four bytes follow: the fourth is the padding that brings the next
    // chunk to an even offset.
    info.Tag("LIST").U32(3).Zeros(4);
    Bytes data;
    // Three quarters of 176400 bytes per second is 132300 bytes, which gives the 0.75 s expected
    // below.
    data.Tag("data").U32(44100 * 2 * 2 * 3 / 4).Zeros(44100 * 2 * 2 * 3 / 4);
    Write("Sounds/Stereo.wav", Riff(info.data + FormatChunk(2, 44100).data + data.data));

    const auto* clip = Clip("Sounds/Stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);
}

TEST_F(AudioTest, BrokenWavGivesAnErrorNamingTheFileAndNoClip) {
    // 2000 frames make 4000 data bytes after 44 bytes of headers. Cutting the file to 2022 bytes
    // leaves the headers whole, so the "Cut" case fails on the data and not earlier.
    const std::string whole = Wav(0.25);
    Bytes noData;
    noData.Tag("LIST").U32(2).Zeros(2);
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"Empty", "", "not a RIFF file"},
        {"Text", "hello, I am not a sound", "not a RIFF file"},
        {"Cut", whole.substr(0, whole.size() / 2), "chunk \"data\" runs past the end"},
        {"NoFormat", Riff(Bytes().Tag("data").U32(0).data), "no \"fmt \" chunk"},
        {"NoData", Riff(FormatChunk(1, 8000).data + noData.data), "no \"data\" chunk"},
        {"NoRate", Riff(FormatChunk(1, 0).data + Bytes().Tag("data").U32(0).data),
         "the \"fmt \" chunk gives no channels"},
    };
    for (const auto& broken : cases) {
        Write(std::string("Sounds/") + broken.name + ".wav", broken.bytes);
        // A new capture for each case, so a message from an earlier file cannot satisfy this one's
        // check.
        LogCapture logs;
        EXPECT_EQ(Clip((std::string("Sounds/") + broken.name).c_str()), nullptr) << broken.name;
        EXPECT_TRUE(logs.Contains(std::string(broken.name) + ".wav: broken audio file: " + broken.problem,
                                  LogLevel::Error))
            << broken.name;
    }
}

TEST_F(AudioTest, PlayOneShotOverlapsWhilePlayRestarts) {
    auto& source = Source();
    source.SetClip(Clip("Sounds/Win"));
    source.PlayOneShot(Clip("Sounds/Kick"));
    Seconds(0.25);
    source.PlayOneShot(Clip("Sounds/Kick"), 0.5f);
    Seconds(0.375);  // the first kick ended at 0.5 s, the second goes on to 0.75 s
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.125);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    Seconds(0.75);
    // Without the restart the clip would end at 1 s, a quarter of a second from here; the check at
    // 0.875 s shows that it began again.
    source.Play();  // restarts the one clip: it now ends 1 s from here, not 0.25 s
    Seconds(0.875);
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.125);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip()->name(), "Win");

    source.SetLoop(true);
    source.Play();
    source.SetLoop(false);
    source.Play();  // the looping play is replaced, not left running under the new one
    Seconds(1.0);
    EXPECT_FALSE(source.isPlaying());

    const auto& played = AudioSystem::played();
    // Two kicks and four plays of Win: a restart counts as a play of its own, so index 3 is the
    // second Win.
    ASSERT_EQ(played.size(), 6u);
    EXPECT_EQ(played[1].clip, "Kick");
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    EXPECT_EQ(played[3].clip, "Win");
    EXPECT_EQ(played[3].source.get(), &source.gameObject());
}

TEST_F(AudioTest, ClipLastsItsLengthOverThePitchInRealTime) {
    const struct {
        float pitch;
        float timeScale;
        double lasts;
    } cases[] = {
        {1.0f, 1.0f, 1.0}, {2.0f, 1.0f, 0.5}, {0.5f, 1.0f, 2.0}, {1.0f, 0.0f, 1.0}, {1.0f, 0.3f, 1.0}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        auto& source = Source();
        source.SetClip(Clip("Sounds/Win"));
        source.SetPitch(c.pitch);
        source.Play();
        // Stops one frame before the expected end, then takes that frame, which pins the end to
        // it: at pitch 2 the clip plays at 0.375 s and is over at 0.5 s.
        Seconds(c.lasts - kFrame);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch << " time scale " << c.timeScale;
        Seconds(kFrame);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch << " time scale " << c.timeScale;
    }
}

TEST_F(AudioTest, PauseHoldsThePlaceAndStopEndsEverything) {
    auto& source = Source();
    source.SetClip(Clip("Sounds/Win"));
    source.SetLoop(false);
    source.Play();
    Seconds(0.5);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // These two seconds do not count: 0.5 s before the pause and 0.375 s after it make 0.875 s of
    // a 1 s clip.
    Seconds(2.0);
    source.UnPause();
    Seconds(0.375);
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.125);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip("Sounds/Kick"));
    // The kick ended long before this, so it is the loop that still plays and that Stop has to
    // end.
    Seconds(3.0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenShownAndHidingStops) {
    auto& object = GameObject::Create("Crowd");
    // Hidden before the source is added, so that the clip and loop are set by the time it wakes.
    // This test skips Source(), which would turn play on awake off.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Clip("Sounds/Win"));
    source.SetLoop(true);
    EXPECT_TRUE(AudioSystem::played().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    LogCapture logs;
    source.Play();
    EXPECT_TRUE(logs.Contains("Can't play a disabled audio source", LogLevel::Warning));
    // Still the one play from showing the object: the refused one is not recorded.
    EXPECT_EQ(AudioSystem::played().size(), 1u);
}

TEST_F(AudioTest, EveryPlayIsTraced) {
    std::vector<std::string> lines;
    const auto previous = Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    Trace::Enable(true);
    auto& source = Source();
    source.SetClip(Clip("Sounds/Win"));
    source.Play();
    // Changed between the two plays to show that a line carries the pitch at the moment of its own
    // play.
    source.SetPitch(1.2f);
    source.PlayOneShot(Clip("Sounds/Kick"), 0.5f);
    Trace::Enable(false);
    // The sink refers to the local list, so the former one has to be back before the test returns.
    Trace::SetSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"0.000 sound play Win volume=1.00 pitch=1.00",
                                               "0.000 sound play Kick volume=0.50 pitch=1.20"}));
}

TEST_F(AudioTest, ClipKeepsItsPcmSamplesForTheSoundOutput) {
    Write("Sounds/Steps.wav", WavOf({0, 16384, -32768, 32767}));
    Bytes eightBit;
    // Samples of 8 bits are unsigned around 128, so 0x80 reads as 0 and 0x00 as -1. Samples of 16
    // bits are signed and divided by 32768, which puts 32767 just below 1.
    eightBit.Tag("fmt ").U32(16).U16(1).U16(1).U32(8000).U32(8000).U16(1).U16(8);
    eightBit.Tag("data").U32(2).Little(0x80, 1).Little(0x00, 1);
    Write("Sounds/Byte.wav", Riff(eightBit.data));
    Bytes floats;
    // Format number 3 is floating point. The clip still loads, but it has no samples to hand out.
    floats.Tag("fmt ").U32(16).U16(3).U16(1).U32(8000).U32(32000).U16(4).U16(32);
    floats.Tag("data").U32(4).Zeros(4);
    Write("Sounds/Float.wav", Riff(floats.data));

    ASSERT_TRUE(Clip("Sounds/Steps")->sound());
    EXPECT_EQ(Clip("Sounds/Steps")->sound()->values,
              (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768}));
    EXPECT_EQ(Clip("Sounds/Steps")->sound()->frequency, 8000);
    ASSERT_TRUE(Clip("Sounds/Byte")->sound());
    EXPECT_EQ(Clip("Sounds/Byte")->sound()->values, (std::vector<float>{0.0f, -1.0f}));
    ASSERT_NE(Clip("Sounds/Float"), nullptr);
    EXPECT_FALSE(Clip("Sounds/Float")->sound()) << "an encoding the output cannot read plays silent";
}

// A half-second tone of constant level 0.5 and a mixer taking the world's sound.
class AudioOutputTest : public AudioTest {
protected:
    AudioOutputTest() {
        // 4000 samples at 8000 Hz last half a second, and 16384 / 32768 is the level of 0.5.
        std::vector<std::int16_t> samples(4000, 16384);
        Write("Sounds/Tone.wav", WavOf(samples));
        world_->System<AudioSystem>().SetOutput(mixer);
    }
    // The left side of the next few frames of output at the tone's own rate.
    float Level() {
        // Four frames of two sides each. A call uses 4 of the tone's 4000 frames, so the few calls
        // in a test stay well inside it.
        float stereo[8];
        mixer->Mix(stereo, 4, 8000);
        return stereo[0];
    }

    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
};

TEST_F(AudioOutputTest, SourcesAreHeardAtTheirVolumeUntilPausedOrStopped) {
    auto& source = Source();
    source.SetClip(Clip("Sounds/Tone"));
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    source.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    source.PlayOneShot(Clip("Sounds/Tone"), 0.5f);
    // The clip gives 0.5 and the one-shot 0.5 * 0.5 = 0.25; the mixer adds them.
    EXPECT_FLOAT_EQ(Level(), 0.75f) << "the one-shot at half the volume over the clip";
    source.Pause();
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    source.UnPause();
    EXPECT_FLOAT_EQ(Level(), 0.75f);
    source.Play();  // restarts the clip; the one-shot goes on
    // A first play left running under the new one would bring this to 1.25.
    EXPECT_FLOAT_EQ(Level(), 0.75f);
    source.Stop();
    EXPECT_FLOAT_EQ(Level(), 0.0f);
}

TEST_F(AudioOutputTest, MusicLoopsAndAHiddenSourceFallsSilent) {
    auto& source = Source();
    source.SetClip(Clip("Sounds/Tone"));
    source.SetLoop(true);
    source.Play();
    // 8000 frames are one second, twice the tone's length, so without looping the last value would
    // be 0.
    std::vector<float> twoLengths(2 * 8000);  // stereo frames
    mixer->Mix(twoLengths.data(), 8000, 8000);
    EXPECT_FLOAT_EQ(twoLengths.back(), 0.5f) << "still playing after twice its length";
    // No world frame runs between hiding and listening, so the silence has to come from the hiding
    // itself.
    source.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
}

}  // namespace
}  // namespace engine
