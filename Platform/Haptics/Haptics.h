#pragma once

#include <vector>

#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/RecentHistory.h"

namespace engine {

// The device's haptic presets, in the order of their values.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The haptics library of the device. There is no motor here: every play is recorded for tests
// and traced as "haptic play <preset>".
class Haptics final : public WorldSystem {
public:
    static void Play(HapticPreset preset);
    // Every preset the current world played, oldest first.
    static const std::vector<HapticPreset>& played();

private:
    RecentHistory<HapticPreset> played_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HapticPreset, "Selection", "Success", "Warning", "Failure", "LightImpact",
                  "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact")
