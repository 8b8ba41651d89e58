#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "Audio/AudioMixer.h"
#include "Engine/Content/Asset.h"

namespace engine {

// A sound loaded from a .wav file under the resource folders: its format, its length and, for the
// sound output, its samples when they are 8- or 16-bit PCM (any other encoding plays silent).
class AudioClip final : public Asset {
public:
    AudioClip(int samples, int channels, int frequency, std::shared_ptr<const AudioSamples> sound = {})
        : samples_(samples), channels_(channels), frequency_(frequency), sound_(std::move(sound)) {}

    int samples() const { return samples_; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    // Shared with the voices that play it, which may outlive the clip; none when silent.
    const std::shared_ptr<const AudioSamples>& sound() const { return sound_; }

    // The resource loader: reads the RIFF header; none (after an error line) when the file is broken.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file);

private:
    int samples_;
    int channels_;
    int frequency_;
    std::shared_ptr<const AudioSamples> sound_;
};

}  // namespace engine
