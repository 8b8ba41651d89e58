/*
 * Keeps the playing voices in one list and resamples them into a stereo buffer by blending
 * neighbouring frames. Start adds a voice, Mix advances each one's fractional position and drops
 * those that end, and the other calls look a voice up by id under the same lock. Ids count up from
 * 1, so an old id, or 0, finds nothing.
 */
#include "Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioSamples> sound, float volume, float pitch,
                                      bool loop) {
    std::lock_guard guard(lock_);
    // An id is used up even when the sound is unusable; no voice is added, so later calls with
    // that id do nothing.
    const VoiceId id = nextId_++;
    // A sound needs one whole frame: with none, a looping voice would wrap around a zero length.
    if (sound && sound->channels > 0 && sound->values.size() >= static_cast<size_t>(sound->channels) &&
        sound->frequency > 0)
        voices_.push_back({id, std::move(sound), volume, pitch, loop});
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard guard(lock_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard guard(lock_);
    if (auto* found = Find(voice)) found->paused = paused;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard guard(lock_);
    if (auto* found = Find(voice)) found->volume = volume;
}

bool AudioMixer::Playing(VoiceId voice) const {
    std::lock_guard guard(lock_);
    return std::ranges::any_of(voices_, [voice](const Voice& v) { return v.id == voice; });
}

// The caller must hold the lock, and keep it while using the pointer: adding or erasing voices can
// move them.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    const auto at = std::ranges::find(voices_, voice, &Voice::id);
    return at == voices_.end() ? nullptr : &*at;
}

void AudioMixer::Mix(float* stereo, int frames, int frequency) {
    std::fill_n(stereo, 2 * frames, 0.0f);
    std::lock_guard guard(lock_);
    std::erase_if(voices_, [&](Voice& voice) { return !MixVoice(voice, stereo, frames, frequency); });
    // Clamping waits for the full sum, so opposite voices can cancel: 0.8 + 0.7 - 0.9 stays 0.6.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

bool AudioMixer::MixVoice(Voice& voice, float* stereo, int frames, int frequency) {
    if (voice.paused || voice.pitch <= 0.0f) return true;
    const auto& sound = *voice.sound;
    const int channels = sound.channels;
    const auto length = static_cast<double>(sound.values.size() / static_cast<size_t>(channels));
    // Sound frames per output frame: 22050 Hz at pitch 1 into 44100 Hz advances by 0.5.
    const double step = voice.pitch * sound.frequency / static_cast<double>(frequency);
    // Frame `at` of channel `channel`, the second channel of a stereo sound for the right side.
    auto sample = [&](size_t at, int channel) {
        return sound.values[at * static_cast<size_t>(channels) +
                            static_cast<size_t>(std::min(channel, channels - 1))];
    };
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // Keeps the overshoot so the loop stays in time: 101.5 in a sound of 100 frames
            // continues at 1.5.
            voice.position = std::fmod(voice.position, length);
        }
        const auto at = static_cast<size_t>(voice.position);
        // The last frame blends into the first when looping, otherwise into itself, so nothing is
        // read past the end.
        const size_t next = at + 1 < static_cast<size_t>(length) ? at + 1 : (voice.loop ? 0 : at);
        const auto blend = static_cast<float>(voice.position - static_cast<double>(at));
        for (int side = 0; side < 2; ++side) {
            // At position 2.25 this is three quarters of frame 2 and one quarter of frame 3.
            const float value = sample(at, side) + (sample(next, side) - sample(at, side)) * blend;
            stereo[2 * frame + side] += value * voice.volume;
        }
        voice.position += step;
    }
    return voice.loop || voice.position < length;
}

}  // namespace engine
