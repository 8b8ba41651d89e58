// The mixer behind the sound output: volume, pitch, channels, loops and the end of a voice.
#include "Audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// A sound that holds one level throughout, so a mixed sample shows directly which volume was
// applied and whether the voice was still playing. At the default 100 Hz a frame lasts 10 ms.
std::shared_ptr<const AudioSamples> Constant(float level, int frames, int channels = 1, int frequency = 100) {
    auto sound = std::make_shared<AudioSamples>();
    sound->values.assign(static_cast<size_t>(frames * channels), level);
    sound->channels = channels;
    sound->frequency = frequency;
    return sound;
}

std::vector<float> Mix(AudioMixer& mixer, int frames, int frequency = 100) {
    // Left and right alternate, so frame n sits at 2n and 2n + 1, and back() is the right side of
    // the last frame.
    std::vector<float> stereo(static_cast<size_t>(2 * frames));
    mixer.Mix(stereo.data(), frames, frequency);
    return stereo;
}

TEST(AudioMixer, VoicesAddUpAtTheirVolumesAndTheSumIsClipped) {
    AudioMixer mixer;
    mixer.Start(Constant(0.25f, 10), 1.0f, 1.0f, false);
    const auto second = mixer.Start(Constant(0.5f, 10), 0.5f, 1.0f, false);
    // 0.25 × 1 + 0.5 × 0.5 = 0.5 on both sides.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.5f, 0.5f}));
    // The sum would now be 0.25 + 0.5 × 3 = 1.75, which is cut to 1. The single voice's volume
    // isn't limited to 1.
    mixer.SetVolume(second, 3.0f);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{1.0f, 1.0f}));
}

TEST(AudioMixer, AStereoSoundKeepsItsSidesAndAMonoOneFillsBoth) {
    auto stereo = std::make_shared<AudioSamples>();
    // Two frames with opposite signs left and right, so swapped or blended sides would show.
    stereo->values = {0.1f, -0.1f, 0.1f, -0.1f};
    stereo->channels = 2;
    stereo->frequency = 100;
    AudioMixer mixer;
    mixer.Start(stereo, 1.0f, 1.0f, false);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.1f, -0.1f}));
}

TEST(AudioMixer, PitchAndTheOutputRateSetHowLongAVoiceLasts) {
    struct Case {
        float pitch;
        int outputFrequency;
        int framesHeard;
    };
    // Frames heard are 20 × output rate / (100 × pitch). Double pitch gives 10, while half pitch
    // and a doubled output rate each give 40.
    for (const Case c :
         {Case{1.0f, 100, 20}, Case{2.0f, 100, 10}, Case{0.5f, 100, 40}, Case{1.0f, 200, 40}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.outputFrequency << " Hz");
        AudioMixer mixer;
        const auto voice = mixer.Start(Constant(0.5f, 20), 1.0f, c.pitch, false);
        const auto heard = Mix(mixer, 100, c.outputFrequency);
        // The last frame that should sound and the first that should be silent, both on the left
        // side, pin the length to the frame.
        EXPECT_FLOAT_EQ(heard[2 * (c.framesHeard - 1)], 0.5f);
        EXPECT_FLOAT_EQ(heard[2 * c.framesHeard], 0.0f);
        EXPECT_FALSE(mixer.Playing(voice)) << "an ended voice is dropped";
    }
}

TEST(AudioMixer, LoopsGoOnPausedVoicesHoldAndStoppedOnesEnd) {
    AudioMixer mixer;
    const auto music = mixer.Start(Constant(0.5f, 10), 1.0f, 1.0f, true);
    // 35 frames are three and a half times the 10-frame sound, so this sample exists only if the
    // voice wraps round.
    EXPECT_FLOAT_EQ(Mix(mixer, 35).back(), 0.5f);
    mixer.SetPaused(music, true);
    EXPECT_FLOAT_EQ(Mix(mixer, 5).back(), 0.0f);
    // A paused voice is silent but still counts as playing, so its handle stays good for resuming.
    EXPECT_TRUE(mixer.Playing(music));
    mixer.SetPaused(music, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 5).back(), 0.5f);
    mixer.Stop(music);
    EXPECT_FALSE(mixer.Playing(music));
    EXPECT_FLOAT_EQ(Mix(mixer, 5).back(), 0.0f);
    mixer.Stop(music);  // a second stop is nothing
}

TEST(AudioMixer, SilentSoundsAndHeldPitchAddNothing) {
    AudioMixer mixer;
    // Starting without a sound still returns a handle, one that isn't playing.
    EXPECT_FALSE(mixer.Playing(mixer.Start(nullptr, 1.0f, 1.0f, false)));
    auto partFrame = std::make_shared<AudioSamples>();  // half of one stereo frame
    partFrame->values = {0.5f};
    partFrame->channels = 2;
    partFrame->frequency = 100;
    // One value spread over two channels makes no whole frame. Looping is on, so the voice must be
    // turned away at the start instead of repeating nothing for ever.
    EXPECT_FALSE(mixer.Playing(mixer.Start(partFrame, 1.0f, 1.0f, true)));
    EXPECT_FLOAT_EQ(Mix(mixer, 5).back(), 0.0f);
    // At pitch 0 the position doesn't move, so the voice outlasts five times its length without
    // ending and adds silence, not a constant level.
    const auto held = mixer.Start(Constant(0.5f, 10), 1.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 50).back(), 0.0f);
    EXPECT_TRUE(mixer.Playing(held));
}

}  // namespace
}  // namespace engine
