// The desktop's sound device, opened on SDL's dummy driver, which needs no sound card but plays at
// the device's pace like a real one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "Render/SoundOutput.h"

namespace engine {
namespace {

// Waits up to `seconds` of wall time for `voice` to end; true when it did.
bool EndsWithin(const AudioMixer& mixer, AudioMixer::VoiceId voice, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.01) {
        if (!mixer.Playing(voice)) return true;
        SDL_Delay(10);
    }
    return !mixer.Playing(voice);
}

TEST(SoundOutput, APausedDeviceHoldsTheSoundWhereItIsAndResumingPlaysItOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string problem;
    auto output = SoundOutput::Open(problem);
    ASSERT_TRUE(output) << problem;
    auto tenthOfASecond = std::make_shared<AudioSamples>();
    tenthOfASecond->values.assign(SoundOutput::kFrequency / 10, 0.5f);
    auto& mixer = *output->mixer();

    output->SetPaused(true);
    const auto voice = mixer.Start(tenthOfASecond, 1, 1, false);
    EXPECT_FALSE(EndsWithin(mixer, voice, 0.5)) << "no sound plays while paused";
    output->SetPaused(false);
    EXPECT_TRUE(EndsWithin(mixer, voice, 5)) << "the sound plays on after the resume";
}

}  // namespace
}  // namespace engine
