#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "Audio/AudioMixer.h"
#include "Engine/Content/Asset.h"

namespace engine {

// A sound loaded from a .wav file under the resource folders: its format, its length and, for the
// sound output, its samples when they are 8- or 16-bit PCM (any other encoding plays silent).
class AudioClip final : public Asset {
public:
    // Reads the samples; none when they cannot be read or played.
    using SoundReader = std::function<std::shared_ptr<const AudioSamples>()>;

    // The samples are read when the sound output first asks for them: a run without one (headless)
    // never holds them.
    AudioClip(int samples, int channels, int frequency, SoundReader readSound)
        : samples_(samples), channels_(channels), frequency_(frequency), readSound_(std::move(readSound)) {}

    int samples() const { return samples_; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    // Shared with the voices that play it, which may outlive the clip; none when silent.
    const std::shared_ptr<const AudioSamples>& sound() const;

    // The resource loader: reads the RIFF header; none (after an error line) when the file is broken.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file);

private:
    int samples_;
    int channels_;
    int frequency_;
    mutable SoundReader readSound_;  // until the samples have been read
    mutable std::shared_ptr<const AudioSamples> sound_;
};

}  // namespace engine
