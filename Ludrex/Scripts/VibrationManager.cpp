/*
 * Plays haptic presets behind two gates: both vibration switches must be on, and the same preset
 * and key must not have played too recently. Each named method hands its preset and a text prefix
 * to Play, which holds the whole check; SmartImpact picks one of three of those methods by
 * strength. Awake puts the manager on the root manager.
 */
#include "Ludrex/Scripts/VibrationManager.h"

#include "Engine/Objects/Time.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(VibrationManager, -15)

using engine::HapticPreset;

void VibrationManager::Awake() {
    if (auto* root = ovManager()) root->vibrationManager = this;
}

void VibrationManager::Selection(float delta, std::string_view key) {
    Play(HapticPreset::Selection, "Selection-", delta, key);
}
void VibrationManager::Success(float delta, std::string_view key) {
    Play(HapticPreset::Success, "Success-", delta, key);
}
void VibrationManager::Warning(float delta, std::string_view key) {
    Play(HapticPreset::Warning, "Warning-", delta, key);
}
void VibrationManager::Failure(float delta, std::string_view key) {
    Play(HapticPreset::Failure, "Failure-", delta, key);
}
void VibrationManager::LightImpact(float delta, std::string_view key) {
    Play(HapticPreset::LightImpact, "LightImpact-", delta, key);
}
void VibrationManager::MediumImpact(float delta, std::string_view key) {
    Play(HapticPreset::MediumImpact, "MediumImpact-", delta, key);
}
void VibrationManager::HeavyImpact(float delta, std::string_view key) {
    Play(HapticPreset::HeavyImpact, "HeavyImpact-", delta, key);
}
void VibrationManager::RigidImpact(float delta, std::string_view key) {
    Play(HapticPreset::RigidImpact, "RigidImpact-", delta, key);
}
void VibrationManager::SoftImpact(float delta, std::string_view key) {
    Play(HapticPreset::SoftImpact, "SoftImpact-", delta, key);
}

// 0.8 plays heavy, 0.5 medium and exactly 0.33f light. Each strength has its own throttle key, so
// a heavy and a light hit with one key don't block each other.
void VibrationManager::SmartImpact(float impact, float delta, std::string_view key) {
    if (impact > 0.66f) {
        HeavyImpact(delta, key);
    } else if (impact > 0.33f) {
        MediumImpact(delta, key);
    } else {
        LightImpact(delta, key);
    }
}

bool VibrationManager::CanVibrate() const {
    const OVConfig* configuration = config();
    const OVDataManager* store = data();
    return configuration && store && configuration->Vibration && store->GetVibration();
}

void VibrationManager::Play(HapticPreset preset, std::string_view prefix, float delta, std::string_view key) {
    if (!CanVibrate()) return;
    const std::string throttleKey = std::string(prefix).append(key);
    const double now = engine::Time::time();
    // A refused call leaves the deadline alone, so steady calls still get through: after a play at
    // 10.00 with delta 0.03, calls are refused until about 10.03.
    if (auto last = _vibrations.find(throttleKey); last != _vibrations.end() && now < last->second) return;
    _vibrations[throttleKey] = now + delta;
    engine::Haptics::Play(preset);
}
