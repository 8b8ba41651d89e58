#pragma once

#include <functional>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays audio clips on its object: one clip of its own that Play restarts, and one-shots that
// overlap it and each other. Playback follows real time, as sound isn't slowed by the time scale;
// a clip lasts its length divided by the pitch. Every play is recorded by the AudioSystem.
class AudioSource final : public Behaviour {
public:
    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip) { clip_ = clip; }
    float volume() const { return volume_; }
    // Also changes the source's own clip while it plays.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float spatialBlend() const { return spatialBlend_; }  // 0: flat, 1: fully 3D
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float metres) { maxDistance_ = metres; }
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }

    // Restarts the source's own clip; one-shots keep playing.
    void Play();
    // Plays `clip` once at volume × volumeScale over whatever is playing; the source's clip is unchanged.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot.
    void Stop();
    // Something is sounding: false while paused.
    bool isPlaying() const;

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    struct Voice {
        Ref<AudioClip> clip;
        float pitch = 1.0f;
        bool loop = false;
        double startedAt = 0.0;         // real seconds, moved on by pauses
        AudioMixer::VoiceId heard = 0;  // in the sound output, when there is one
        bool Sounding(double now) const;
    };

    void StartVoice(AudioClip* clip, float volume, bool loop, std::vector<Voice>& into);
    // Ends the voices in the sound output too.
    static void Silence(std::vector<Voice>& voices);
    void ForEachHeard(const std::function<void(AudioMixer&, AudioMixer::VoiceId)>& act) const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;

    std::vector<Voice> own_;  // the source's clip: at most one
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedAt_ = 0.0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AudioRolloffMode, "Logarithmic", "Linear", "Custom")
