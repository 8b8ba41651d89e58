/*
 * Prepares the player's abilities at start and keeps their lock state in step with the stored
 * unlock flags. InitAbilities settles the list and the menu buttons first, because the unlock pass
 * that follows works on both. After that a listener rereads the flags on each change to the Home
 * state.
 */
#include "Src/Scripts/Player/AbilityManager.h"

#include <algorithm>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Utils/DataManager.h"

ENGINE_COMPONENT(AbilityManager, 0)

void AbilityManager::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("abilities", abilities);
}

void AbilityManager::Start() {
    InitAbilities();
}

void AbilityManager::OnEnable() {
    if (!game()) return;
    game()->onStateChange.AddListener(
        [this](Game::States state) {
            if (state == Game::States::Home) RefreshUnlocked();
        },
        this);
}

void AbilityManager::OnDisable() {
    if (game()) game()->onStateChange.RemoveListeners(this);
}

void AbilityManager::InitAbilities() {
    auto* menu = display();
    if (abilities.size() != abilitiesNumber) {
        engine::Debug::LogError("bad init, store as prefab in play mode, then reference it in editor", this);
        // A list of the wrong size is rebuilt from the child components and sorted, since
        // Player::ActivateAbility indexes it by state. Emptying the buttons makes the size check
        // below build them again.
        abilities.clear();
        for (auto* child : GetComponentsInChildren<Ability>()) abilities.emplace_back(child);
        std::stable_sort(abilities.begin(), abilities.end(),
                         [](const auto& a, const auto& b) { return a->abilityState < b->abilityState; });
        if (menu) menu->abilityButtons.clear();
    }
    if (menu && menu->abilityButtons.size() != abilitiesNumber) menu->InitAllButtons();
    for (size_t index : {static_cast<size_t>(AbilityState::Shoot), static_cast<size_t>(AbilityState::Jump)}) {
        if (index < abilities.size() && abilities[index]) abilities[index]->startingAbility = true;
    }
    for (auto& ability : abilities) {
        if (!ability) continue;
        const std::string name(NameOf(ability->abilityState));
        if (dataManager()) {
            // The starting flag is stored before the flag is read back, so that a starting ability
            // reads as unlocked in the same pass.
            if (ability->startingAbility) dataManager()->UnlockAbility(name);
            ability->isUnlocked = dataManager()->IsUnlockAbility(name);
        }
        if (menu) menu->LockButton(ability->abilityState, !ability->isUnlocked);
    }
}

// Only unlocks: an ability whose stored flag is not set keeps its current state and button.
void AbilityManager::RefreshUnlocked() {
    auto* menu = display();
    for (auto& ability : abilities) {
        if (!ability || !dataManager() ||
            !dataManager()->IsUnlockAbility(std::string(NameOf(ability->abilityState)))) {
            continue;
        }
        ability->isUnlocked = true;
        if (menu) menu->LockButton(ability->abilityState, false);
    }
}
