/*
 * Plays effects and music for as long as both the configuration and the player's switch allow
 * them. Effects are pooled in _effects, one element per effect key; Play finds the clip, applies
 * the key's repeat delay, then reuses or creates the element and sets up its source. Entries leave
 * the pool when their element is destroyed, and Play also sweeps out dead ones before it looks
 * anything up. Music uses a single source, created by the first allowed PlayMusic, so a new track
 * replaces the old one.
 */
#include "Ludrex/Scripts/Sound/SoundManager.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundElement.h"
#include "Ludrex/Scripts/Sound/SoundResourcesManager.h"

ENGINE_COMPONENT(SoundManager, -10)

namespace {
void LogError(std::string_view message, std::string_view name) {
    engine::Debug::LogError("[SOUNDMANAGER] " + std::string(message) + std::string(name));
}
}  // namespace

void SoundManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("pfSoundElement", pfSoundElement);
}

void SoundManager::Awake() {
    if (auto* root = ovManager()) root->soundManager = this;
    // The clip tables sit on a child object of this manager; ClipNamed looks up effects and music
    // there.
    auto& loader = engine::GameObject::Create("SoundResourcesManager", &transform());
    _rc = &loader.AddComponent<SoundResourcesManager>();
}

bool SoundManager::CanEffects() const {
    return Allowed(&OVConfig::SoundEffect, &OVDataManager::GetSoundEffect);
}

bool SoundManager::CanMusic() const {
    return Allowed(&OVConfig::SoundMusic, &OVDataManager::GetSoundMusic);
}

// The two member pointers let effects and music share one test. A missing configuration or store
// counts as not allowed.
bool SoundManager::Allowed(bool OVConfig::*feature, bool (OVDataManager::*playerSwitch)() const) const {
    const OVConfig* configuration = config();
    const OVDataManager* store = data();
    return configuration && store && configuration->*feature && (store->*playerSwitch)();
}

// Sets no spatial parent, which is what makes Play skip AttachInSpace; the longest PlayEffect
// overload adds one afterwards.
SoundManager::SoundEffectSetup SoundManager::FlatSetup(float volume, float pitch, bool loop,
                                                       std::string_view key, float delta) {
    SoundEffectSetup setup;
    setup.delta = delta;
    setup.key = key;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.loop = loop;
    return setup;
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              engine::Transform* spacialParent, float spacialMaxDistance,
                                              bool loop, std::string_view key, float delta) {
    auto setup = FlatSetup(volume, pitch, loop, key, delta);
    setup.spacialParent = spacialParent;
    setup.spacialMaxDistance = spacialMaxDistance;
    return Play(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, std::string_view key,
                                              float delta) {
    return Play(soundName, FlatSetup(volume, 1.0f, false, key, delta));
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              std::string_view key, float delta) {
    return Play(soundName, FlatSetup(volume, pitch, false, key, delta));
}

engine::AudioSource* SoundManager::Play(std::string_view soundName, const SoundEffectSetup& setup) {
    // Goes first because the code below uses pooled elements and their sources without checking
    // them again.
    ClearDestroyedEffectObjects();
    // Switched-off sound is a normal state, so this returns null without logging. Callers must
    // expect null here, for an unknown clip and during the repeat delay.
    if (!CanEffects()) return nullptr;
    auto* clip = GetEffectAudioClip(soundName);
    if (!clip) {
        LogError("EFFECT NOT FOUND ", soundName);
        return nullptr;
    }
    // "hit" with key "2" is pooled as "hit2", apart from plain "hit", with its own source and
    // delay. Pausing, stopping and GetEffectAudioSource look up this joined text, so they need
    // "hit2" as well.
    const std::string effectKey = std::string(soundName) + setup.key;
    const double now = engine::Time::time();
    // With a delta of 0.5, a play at 5.0 s sets the element's time to 5.5: a call at 5.25 is
    // dropped and one at 5.5 plays.
    if (auto pooled = _effects.find(effectKey); pooled != _effects.end() && now < pooled->second->time) {
        return nullptr;
    }
    auto* element = PooledElement(effectKey, soundName);
    if (!element) return nullptr;
    // Set only once the clip and the element are there, so a failed call does not hold back the
    // next one.
    element->time = now + setup.delta;
    auto& source = *element->audioSource;
    // The source is reused, so volume and pitch are set at each play and do not linger from the
    // previous one.
    source.SetVolume(setup.volume);
    source.SetPitch(setup.pitch);
    if (setup.spacialParent) AttachInSpace(source, setup);
    if (setup.loop) {
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
    } else {
        source.PlayOneShot(clip);  // leaves the source's own clip alone, so one-shots may overlap
    }
    return &source;
}

void SoundManager::ClearDestroyedEffectObjects() {
    // The source is checked as well as the element: AttachInSpace can place it under another
    // object, and it may be destroyed along with that object.
    std::erase_if(_effects, [](const auto& entry) { return !entry.second || !entry.second->audioSource; });
}

SoundElement* SoundManager::PooledElement(const std::string& effectKey, std::string_view soundName) {
    if (auto pooled = _effects.find(effectKey); pooled != _effects.end()) return pooled->second.get();
    if (!pfSoundElement || !pfSoundElement->audioSource) {
        engine::Debug::LogError("[SOUNDMANAGER] pfSoundElement is not an element with an audio source", this);
        return nullptr;
    }
    auto& element = engine::Object::Instantiate(*pfSoundElement, &transform());
    element.gameObject().SetName("AudioSourceEffects-" + std::string(soundName));
    // The listener outlives this call, so it holds its own copy of the key and checked references
    // in place of plain pointers.
    element.onDestroyAction.AddListener(
        [manager = engine::Ref<SoundManager>(this), self = engine::Ref<SoundElement>(&element), effectKey] {
            // A newer element may hold the key by now: only this element's own entry goes.
            if (!manager) return;
            if (auto pooled = manager->_effects.find(effectKey);
                pooled != manager->_effects.end() && pooled->second == self)
                manager->_effects.erase(pooled);
        });
    _effects[effectKey] = &element;
    return &element;
}

void SoundManager::AttachInSpace(engine::AudioSource& source, const SoundEffectSetup& setup) {
    // From here on the source sits at its parent's position and moves with it.
    source.transform().SetParent(setup.spacialParent.get(), false);
    source.transform().SetLocalPosition(engine::Vector3::zero());
    source.SetMaxDistance(setup.spacialMaxDistance);
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(engine::AudioRolloffMode::Custom);
}

void SoundManager::PauseEffect(std::string_view soundName) {
    SetEffectPaused(soundName, true);
}

void SoundManager::UnPauseEffect(std::string_view soundName) {
    SetEffectPaused(soundName, false);
}

void SoundManager::SetEffectPaused(std::string_view effectKey, bool paused) {
    auto pooled = _effects.find(effectKey);
    // An effect that was never played, or whose entry is gone, is ignored silently; a pooled one
    // that does not loop is logged, since one-shots cannot be paused here.
    if (pooled == _effects.end()) return;
    auto* source = pooled->second ? pooled->second->audioSource.get() : nullptr;
    if (!source || !source->loop()) {
        LogError("EFFECT NOT FOUND OR NOT LOOPING ", effectKey);
        return;
    }
    if (paused) {
        source->Pause();
    } else {
        source->UnPause();
    }
}

void SoundManager::StopEffect(std::string_view soundName) {
    // The element stays in the pool, so the next play of this key reuses it and its repeat delay
    // still counts.
    if (auto* source = GetEffectAudioSource(soundName)) source->Stop();
}

engine::AudioSource* SoundManager::GetEffectAudioSource(std::string_view soundName) {
    auto pooled = _effects.find(soundName);
    auto* source = pooled != _effects.end() && pooled->second ? pooled->second->audioSource.get() : nullptr;
    if (!source) LogError("EFFECT NOT FOUND ", soundName);
    return source;
}

engine::AudioClip* SoundManager::GetEffectAudioClip(std::string_view soundName) const {
    return ClipNamed(soundName, false);
}

engine::AudioClip* SoundManager::GetMusicAudioClip(std::string_view soundName) const {
    return ClipNamed(soundName, true);
}

engine::AudioClip* SoundManager::ClipNamed(std::string_view name, bool music) const {
    // A missing clip table gives null just like an unknown name, and the callers report both as
    // not found.
    if (!_rc) return nullptr;
    const auto& clips = music ? _rc->musics : _rc->effects;
    auto found = clips.find(name);
    return found != clips.end() ? found->second.get() : nullptr;
}

void SoundManager::PlayMusic(std::string_view musicName, float volume) {
    // A refused call is not remembered: switching music on later does not start this track, and
    // PlayMusic has to be called again.
    if (!CanMusic()) return;
    if (!_audioSourceMusics) {
        auto& object = engine::GameObject::Create("AudioSourceMusics", &transform());
        _audioSourceMusics = &object.AddComponent<engine::AudioSource>();
        _audioSourceMusics->SetLoop(true);
    }
    auto* clip = GetMusicAudioClip(musicName);
    // An unknown name returns before the source is touched, so the track that is playing goes on.
    if (!clip) {
        LogError("MUSIC NOT FOUND ", musicName);
        return;
    }
    _audioSourceMusics->SetClip(clip);
    _audioSourceMusics->SetVolume(volume);
    _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
    if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
    // Checks the switch so that a game resuming its music cannot override a player who has turned
    // it off. Pausing needs no such check.
    if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
    if (!_audioSourceMusics) return;
    // Taking the clip away must also silence it; the platform's source keeps a playing clip otherwise.
    _audioSourceMusics->Stop();
    _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
    // The source exists only after PlayMusic has passed CanMusic, so the configuration is not
    // asked again and only the player's switch is read.
    if (!_audioSourceMusics) return;
    const OVDataManager* store = data();
    if (store && store->GetSoundMusic()) {
        _audioSourceMusics->UnPause();
    } else {
        // Pauses and does not stop, so the track keeps its clip and can go on when the switch is
        // turned back on. A missing store counts as switched off.
        _audioSourceMusics->Pause();
    }
}
