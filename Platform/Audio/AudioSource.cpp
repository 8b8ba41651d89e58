/*
 * Each play becomes a Voice in one of two lists, own_ or oneShots_, and also a voice in the mixer
 * when there is an output. Whether something is playing is worked out from the start times and the
 * unscaled clock, not asked of the mixer, so the answer is the same without sound output. Calls
 * that change what is heard go to the mixer by the id kept in each Voice.
 */
#include "Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Audio/AudioSystem.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

ENGINE_COMPONENT(AudioSource, 0)

bool AudioSource::Voice::Sounding(double now) const {
    const auto* playing = clip.get();
    if (!playing) return false;
    if (loop || pitch == 0.0f) return true;  // a pitch of 0 holds the clip where it is
    // The clock time is scaled to clip time: a 3 second clip at pitch 1.5 ends after 2 seconds.
    // The sign of the pitch doesn't matter here.
    return (now - startedAt) * std::fabs(pitch) < playing->length();
}

void AudioSource::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("clip", clip_);
    reflector.Field("volume", volume_);
    reflector.Field("pitch", pitch_);
    reflector.Field("loop", loop_);
    reflector.Field("playOnAwake", playOnAwake_);
    reflector.Field("spatialBlend", spatialBlend_);
    reflector.Field("maxDistance", maxDistance_);
    reflector.Field("rolloffMode", rolloffMode_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::StartVoice(AudioClip* clip, float volume, bool loop, std::vector<Voice>& into) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can't play a disabled audio source", this);
        return;
    }
    // Must come before the pruning below: it moves the start times on by the pause, without which
    // paused time would count as played and held voices would be dropped.
    if (paused_) UnPause();
    const double now = Time::unscaledTime();
    std::erase_if(into, [now](const Voice& voice) { return !voice.Sounding(now); });
    AudioMixer::VoiceId heard = 0;
    // The samples are asked for only when there is an output, so a headless run never reads them.
    // Without one the id stays 0, below the mixer's first id.
    if (auto* output = AudioSystem::output()) heard = output->Start(clip->sound(), volume, pitch_, loop);
    into.push_back({clip, pitch_, loop, now, heard});
    AudioSystem::Record(*clip, volume, pitch_, gameObject());
}

void AudioSource::Silence(std::vector<Voice>& voices) {
    if (auto* output = AudioSystem::output()) {
        for (const auto& voice : voices) output->Stop(voice.heard);
    }
    voices.clear();
}

void AudioSource::ForEachHeard(const std::function<void(AudioMixer&, AudioMixer::VoiceId)>& act) const {
    auto* output = AudioSystem::output();
    if (!output) return;
    for (const auto* voices : {&own_, &oneShots_}) {
        for (const auto& voice : *voices) act(*output, voice.heard);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (auto* output = AudioSystem::output()) {
        // One-shots keep the volume they were started with.
        for (const auto& voice : own_) output->SetVolume(voice.heard, volume);
    }
}

void AudioSource::Play() {
    auto* playing = clip_.get();
    if (!playing) return;
    Silence(own_);
    StartVoice(playing, volume_, loop_, own_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with no audio clip", this);
        return;
    }
    StartVoice(clip, volume_ * volumeScale, false, oneShots_);
}

void AudioSource::Pause() {
    // A second Pause must not move pausedAt_, or the time paused so far would count as played.
    if (paused_) return;
    paused_ = true;
    pausedAt_ = Time::unscaledTime();
    ForEachHeard([](AudioMixer& output, AudioMixer::VoiceId voice) { output.SetPaused(voice, true); });
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double pausedFor = Time::unscaledTime() - pausedAt_;
    for (auto* voices : {&own_, &oneShots_}) {
        // A clip started at 10, paused at 11 and resumed at 15 now counts as started at 14, so 1
        // second of it has been played.
        for (auto& voice : *voices) voice.startedAt += pausedFor;
    }
    ForEachHeard([](AudioMixer& output, AudioMixer::VoiceId voice) { output.SetPaused(voice, false); });
}

void AudioSource::Stop() {
    Silence(own_);
    Silence(oneShots_);
    // No voices are left whose start times need moving, so the pause is simply dropped.
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const double now = Time::unscaledTime();
    // The lists may still hold voices that have run out, as they are pruned only when another one
    // starts.
    const auto sounding = [now](const Voice& voice) { return voice.Sounding(now); };
    return std::ranges::any_of(own_, sounding) || std::ranges::any_of(oneShots_, sounding);
}

}  // namespace engine
