/*
 * Turns questions about progress and unlocks into reads and writes of ADataManager values. Nothing
 * is cached in this class, so each call goes to that store. Entries for single items use a stem
 * joined with a label, and reader and writer have to build the same key for an unlock to be found
 * again.
 */
#include "Src/Scripts/Utils/DataManager.h"

#include <algorithm>
#include <string>

#include "Ludrex/Scripts/Abstracts/ADataManager.h"

ENGINE_COMPONENT(DataManager, -1)

namespace {
// No separator is added: ABILITY and "Dash" give "ABILITYDash". A label must therefore not
// complete another key, as "UNLOCK" would with ABILITY.
std::string Join(std::string_view stem, std::string_view label) {
    return std::string(stem).append(label);
}
}  // namespace

int DataManager::GetLevel() const {
    return ADataManager::GetInt(LEVEL, DEFAULT_LEVEL);
}

int DataManager::NextLevel() {
    const int level = ADataManager::CountAfter(LEVEL, GetLevel());
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() {
    // Level 1 is the floor: 3 goes to 2, and 1 stays 1.
    const int level = std::max(1, GetLevel() - 1);
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::GetSkillsUnlock(std::string_view skills) const {
    return ADataManager::GetInt(skills);
}
void DataManager::SetSkillsUnlock(std::string_view skills, int value) {
    ADataManager::SetInt(skills, value);
}

// Abilities are stored as the int 1, which IsUnlockAbility compares against, while skins use
// bools.
void DataManager::UnlockAbility(std::string_view label) {
    ADataManager::SetInt(Join(ABILITY, label), 1);
}
bool DataManager::IsUnlockAbility(std::string_view label) const {
    return ADataManager::GetInt(Join(ABILITY, label)) == 1;
}

float DataManager::GetAbilityUnlock() const {
    return ADataManager::GetFloat(ABILITYUNLOCK);
}
void DataManager::AddAbilityUnlock(float delta) {
    // The sum has no upper limit here; it grows until ResetAbilityUnlock sets it to zero.
    ADataManager::SetFloat(ABILITYUNLOCK, GetAbilityUnlock() + delta);
}
void DataManager::ResetAbilityUnlock() {
    ADataManager::SetFloat(ABILITYUNLOCK, 0.0f);
}

bool DataManager::GetSkinPlayerUnlock(std::string_view label) const {
    return ADataManager::GetBool(Join(SKINPLAYER, label));
}
void DataManager::SetSkinPlayerUnlock(std::string_view label) {
    ADataManager::SetBool(Join(SKINPLAYER, label), true);
}
bool DataManager::GetSkinBallUnlock(std::string_view label) const {
    return ADataManager::GetBool(Join(SKINBALL, label));
}
void DataManager::SetSkinBallUnlock(std::string_view label) {
    ADataManager::SetBool(Join(SKINBALL, label), true);
}

bool DataManager::GetSkinBallEquipped(std::string_view label) const {
    return ADataManager::GetBool(Join(SKINBALLEQUIPPED, label), true);
}
void DataManager::SetSkinBallEquipped(std::string_view label) {
    ADataManager::SetBool(Join(SKINBALLEQUIPPED, label), true);
}
bool DataManager::GetSkinPlayerEquipped(std::string_view label) const {
    return ADataManager::GetBool(Join(SKINPLAYEREQUIPPED, label), true);
}
void DataManager::SetSkinPlayerEquipped(std::string_view label) {
    ADataManager::SetBool(Join(SKINPLAYEREQUIPPED, label), true);
}
