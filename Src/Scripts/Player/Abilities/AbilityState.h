#pragma once

#include <string_view>

#include "Engine/Objects/Reflector.h"

// Indexes the player's abilities and their buttons; the stored unlock flags use the names.
enum class AbilityState {
    Shoot = 0,
    Lob = 1,
    Dribble = 2,
    Juggle = 3,
    Jump = 4,
    Tackle = 5,
    Shock = 6,
    RedCard = 7
};

ENGINE_ENUM_NAMES(AbilityState, "Shoot", "Lob", "Dribble", "Juggle", "Jump", "Tackle", "Shock", "RedCard")

inline std::string_view NameOf(AbilityState state) {
    return engine::EnumNames<AbilityState>::names[static_cast<size_t>(state)];
}
