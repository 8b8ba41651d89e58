#pragma once

#include <filesystem>
#include <memory>

#include "Engine/Asset.h"

namespace engine {

// A sound loaded from a .wav file under the resource folders; only its format and length are kept,
// since nothing is played out loud.
class AudioClip final : public Asset {
public:
    AudioClip(int samples, int channels, int frequency)
        : samples_(samples), channels_(channels), frequency_(frequency) {}

    int samples() const { return samples_; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

    // The resource loader: reads the RIFF header; none (after an error line) when the file is broken.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file);

private:
    int samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
