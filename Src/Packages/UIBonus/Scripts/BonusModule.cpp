/*
 * Turns the designer's templates into live power-ups, then lets the game state drive them.
 * UnlockBonus only sets a lifetime; the effect starts at the next Playing. Two lists share the
 * same objects: bonuses holds them all and is used for counting down and switching off, while
 * _nonExcludedBonuses holds those the level allows and is used for switching on and for queries.
 * Reset has to run after a level's map is set, or the second list still follows the earlier one.
 */
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"

#include <algorithm>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Packages/UIBonus/Scripts/Bonus.h"
#include "Src/Packages/UIBonus/Scripts/ExcludeBonus.h"
#include "Src/Scripts/Map/Map.h"

ENGINE_COMPONENT(BonusModule, -1)

namespace {
std::string StoredKey(std::string_view key) {
    return std::string(BonusModule::BONUS) + std::string(key);
}

// Every static operation needs the registered module; a call without one is reported, not a crash.
BonusModule* Registered(std::string_view operation) {
    auto* module = BonusModule::Instance();
    if (!module) engine::Debug::LogError("BonusModule: no module registered for " + std::string(operation));
    return module;
}
}  // namespace

void BonusModule::Reflect(engine::Reflector& r) {
    ISingleton<BonusModule>::Reflect(r);
    r.Field("bonuses", bonuses);
}

void BonusModule::Awake() {
    ISingleton<BonusModule>::Awake();
    SetupBonuses();
    if (game())
        game()->onStateChange.AddListener([this](Game::States state) { UpdateBonusesOnState(state); }, this);
}

void BonusModule::OnDestroy() {
    ISingleton<BonusModule>::OnDestroy();
    if (game()) game()->onStateChange.RemoveListeners(this);
}

void BonusModule::SetupBonuses() {
    for (auto& entry : bonuses) {
        if (!entry) continue;
        auto& made = Instantiate(entry->gameObject(), game() ? &game()->transform() : nullptr);
        // The template reference gives way to the live copy, so later changes to persistence leave
        // the template alone. A copy without a Bonus leaves a null entry, which the loops below
        // skip.
        entry = made.GetComponent<Bonus>();
        if (entry && GetBonus(entry->key) == FULLY_UNLOCK) entry->persistence = FULLY_UNLOCK;
    }
    // Until the first Reset nothing counts as excluded.
    _nonExcludedBonuses = bonuses;
}

void BonusModule::UpdateBonusesOnState(Game::States state) {
    if (state == Game::States::Win || state == Game::States::Lose) {
        for (auto& bonus : bonuses) {
            // Skips inactive (0) and permanent (-1) ones. A grant of 2 runs in two levels: the
            // first result leaves 1, the second 0, and the next Playing leaves it off. One that
            // the level excludes is counted down as well.
            if (!bonus || bonus->persistence < 1) continue;
            bonus->persistence -= 1;
            engine::Trace::Line("bonus", "left " + bonus->key + " " + std::to_string(bonus->persistence));
        }
    } else if (state == Game::States::Playing) {
        // Covers the excluded and expired ones too, so no effect survives from the previous level,
        // and one that stays active is switched off before it is switched on again.
        for (auto& bonus : bonuses) {
            if (bonus) bonus->Deactivate();
        }
        std::vector<std::string> on;
        for (auto& bonus : _nonExcludedBonuses) {
            if (!bonus || bonus->persistence == 0) continue;
            bonus->Activate();
            on.push_back(bonus->key);
            engine::Trace::Line("bonus", "on " + bonus->key);
        }
        // Traces only the keys that were on at the last Playing and are not now; the Deactivate
        // calls above say nothing about that.
        for (const auto& key : _on) {
            if (std::find(on.begin(), on.end(), key) == on.end()) engine::Trace::Line("bonus", "off " + key);
        }
        _on = std::move(on);
    }
}

void BonusModule::UnlockBonus(std::string_view key, int persistence) {
    if (auto* module = Registered("UnlockBonus")) module->_UnlockBonus(key, persistence);
}

void BonusModule::_UnlockBonus(std::string_view key, int persistence) {
    // Stored before the lookup, so a permanent grant is kept even if no live power-up has this
    // key; a limited one is then simply dropped.
    if (persistence == FULLY_UNLOCK) SetBonus(key, FULLY_UNLOCK);
    const auto found = std::find_if(bonuses.begin(), bonuses.end(),
                                    [&](const auto& bonus) { return bonus && bonus->key == key; });
    if (found != bonuses.end()) (*found)->persistence = persistence;
}

bool BonusModule::IsBonusActive(std::string_view key) {
    // An excluded power-up counts as not active here, whatever lifetime it has left, because the
    // query goes through the non-excluded list.
    const auto active = GetActiveBonuses();
    return std::any_of(active.begin(), active.end(), [&](const auto& bonus) { return bonus->key == key; });
}

BonusModule::Bonuses BonusModule::GetActiveBonuses() {
    auto* module = Registered("GetActiveBonuses");
    return module ? module->NonExcluded(true) : Bonuses{};
}

BonusModule::Bonuses BonusModule::GetInactiveBonuses() {
    auto* module = Registered("GetInactiveBonuses");
    return module ? module->NonExcluded(false) : Bonuses{};
}

BonusModule::Bonuses BonusModule::NonExcluded(bool active) const {
    Bonuses chosen;
    for (const auto& bonus : _nonExcludedBonuses) {
        // Any non-zero persistence is active, so the permanent -1 belongs with the limited ones.
        if (bonus && (bonus->persistence != 0) == active) chosen.push_back(bonus);
    }
    return chosen;
}

void BonusModule::Reset() {
    if (auto* module = Registered("Reset")) module->_Reset();
}

void BonusModule::_Reset() {
    // With no game, no map or no ExcludeBonus on the map, every live power-up is allowed.
    const auto* exclusion = game() && game()->map ? game()->map->GetComponent<ExcludeBonus>() : nullptr;
    _nonExcludedBonuses.clear();
    for (const auto& bonus : bonuses) {
        if (!bonus) continue;
        if (exclusion && std::find(exclusion->bonuses.begin(), exclusion->bonuses.end(), bonus->key) !=
                             exclusion->bonuses.end())
            continue;
        _nonExcludedBonuses.push_back(bonus);
    }
}

int BonusModule::GetBonus(std::string_view key) {
    return GetInt(StoredKey(key), 0);
}

void BonusModule::SetBonus(std::string_view key, int value) {
    SetInt(StoredKey(key), value);
}
