#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Haptics/Haptics.h"
#include "Ludrex/Scripts/BaseManager.h"

// Plays the device's haptic presets while the configuration and the player allow haptics, each
// throttled per preset and key in game time.
class VibrationManager : public BaseManager {
public:
    void Selection(float delta = 0.03f, std::string_view key = "");
    void Success(float delta = 0.03f, std::string_view key = "");
    void Warning(float delta = 0.03f, std::string_view key = "");
    void Failure(float delta = 0.03f, std::string_view key = "");
    void LightImpact(float delta = 0.03f, std::string_view key = "");
    void MediumImpact(float delta = 0.03f, std::string_view key = "");
    void HeavyImpact(float delta = 0.03f, std::string_view key = "");
    void RigidImpact(float delta = 0.03f, std::string_view key = "");
    void SoftImpact(float delta = 0.03f, std::string_view key = "");
    // Heavy above 0.66, medium above 0.33, light otherwise.
    void SmartImpact(float impact, float delta = 0.03f, std::string_view key = "");

    void Awake() override;

private:
    void Play(engine::HapticPreset preset, std::string_view prefix, float delta, std::string_view key);
    bool CanVibrate() const;

    // Per throttle key, the earliest game time at which it may play again.
    std::map<std::string, double, std::less<>> _vibrations;
};
