/*
 * Declares typed reads and writes of the saved progress. The key texts are part of the saved data:
 * after changing one, values stored under the old text are no longer found.
 */
#pragma once

#include <string_view>

#include "Src/Scripts/Utils/OVBehaviour.h"

// The game's store, through the suffixed keys: the level, the ability unlocks and progress, and
// the skin unlocks.
class DataManager : public OVBehaviour {
public:
    static constexpr std::string_view LEVEL = "LEVEL";
    // PrevLevel has its own literal 1 as the lowest level, so the two have to change together.
    static constexpr int DEFAULT_LEVEL = 1;
    // This is a stem that gets a label appended, like the four skin texts; LEVEL and ABILITYUNLOCK
    // are used as whole keys.
    static constexpr std::string_view ABILITY = "ABILITY";
    static constexpr std::string_view ABILITYUNLOCK = "ABILITYUNLOCK";
    static constexpr std::string_view SKINPLAYER = "SKINPLAYER";
    static constexpr std::string_view SKINBALL = "SKINBALL";
    static constexpr std::string_view SKINBALLEQUIPPED = "SKINBALLEQUIPPED";
    static constexpr std::string_view SKINPLAYEREQUIPPED = "SKINPLAYEREQUIPPED";

    int GetLevel() const;
    int NextLevel();
    int PrevLevel();
    // The argument is the whole key, with no stem added.
    int GetSkillsUnlock(std::string_view skills) const;
    void SetSkillsUnlock(std::string_view skills, int value);

    void UnlockAbility(std::string_view label);
    bool IsUnlockAbility(std::string_view label) const;
    float GetAbilityUnlock() const;
    void AddAbilityUnlock(float delta);
    void ResetAbilityUnlock();

    bool GetSkinPlayerUnlock(std::string_view label) const;
    void SetSkinPlayerUnlock(std::string_view label);
    bool GetSkinBallUnlock(std::string_view label) const;
    void SetSkinBallUnlock(std::string_view label);
    bool GetSkinBallEquipped(std::string_view label) const;
    void SetSkinBallEquipped(std::string_view label);
    bool GetSkinPlayerEquipped(std::string_view label) const;
    void SetSkinPlayerEquipped(std::string_view label);
};
