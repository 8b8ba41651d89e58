#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Ludrex/Scripts/BaseManager.h"

class OVConfig;
class OVDataManager;
class SoundElement;
class SoundResourcesManager;

// Plays named sound effects, each effect key (sound name + key) on one pooled element that also
// throttles its repeats in game time, and one music track on its own source.
class SoundManager : public BaseManager {
public:
    // The parameters of one effect play.
    struct SoundEffectSetup {
        float delta = 0.03f;
        std::string key;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        engine::Ref<engine::Transform> spacialParent;
        float spacialMaxDistance = 10.0f;
    };

    engine::Ref<SoundElement> pfSoundElement;

    // Each form returns the source that plays, or none (effects off, unknown name, throttled).
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                    engine::Transform* spacialParent, float spacialMaxDistance,
                                    bool loop = false, std::string_view key = "", float delta = 0.03f);
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume = 1.0f,
                                    std::string_view key = "", float delta = 0.03f);
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                    std::string_view key = "", float delta = 0.03f);
    // `loop` must be a real bool: a text key would otherwise convert to it and pick this form.
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                    std::same_as<bool> auto loop, std::string_view key = "",
                                    float delta = 0.03f) {
        return Play(soundName, FlatSetup(volume, pitch, loop, key, delta));
    }

    // These take the effect key: the sound name followed by the key it was played with.
    void PauseEffect(std::string_view soundName);
    void UnPauseEffect(std::string_view soundName);
    void StopEffect(std::string_view soundName);
    engine::AudioSource* GetEffectAudioSource(std::string_view soundName);

    // None for a name that is not loaded.
    engine::AudioClip* GetEffectAudioClip(std::string_view soundName) const;
    engine::AudioClip* GetMusicAudioClip(std::string_view soundName) const;

    void PlayMusic(std::string_view musicName, float volume = 0.5f);
    void PauseMusic();
    // Resumes only while music is allowed.
    void UnPauseMusic();
    void StopMusic();
    engine::AudioSource* GetMusicAudiosource() const { return _audioSourceMusics.get(); }
    // Follows the player's music switch: resumes or pauses the music source.
    void CheckStartStopMusic();

    // The configuration's music feature and the player's music switch are both on.
    bool CanMusic() const;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    using Pool = std::map<std::string, engine::Ref<SoundElement>, std::less<>>;

    // A setup without a spatial parent.
    static SoundEffectSetup FlatSetup(float volume, float pitch, bool loop, std::string_view key,
                                      float delta);
    engine::AudioSource* Play(std::string_view soundName, const SoundEffectSetup& setup);
    bool CanEffects() const;
    // The configuration's feature and the player's switch are both on; without either (reported) the
    // sound stays off.
    bool Allowed(bool OVConfig::*feature, bool (OVDataManager::*playerSwitch)() const) const;
    void ClearDestroyedEffectObjects();
    SoundElement* PooledElement(const std::string& effectKey, std::string_view soundName);
    static void AttachInSpace(engine::AudioSource& source, const SoundEffectSetup& setup);
    void SetEffectPaused(std::string_view effectKey, bool paused);
    engine::AudioClip* ClipNamed(std::string_view name, bool music) const;

    engine::Ref<engine::AudioSource> _audioSourceMusics;
    Pool _effects;
    engine::Ref<SoundResourcesManager> _rc;
};
