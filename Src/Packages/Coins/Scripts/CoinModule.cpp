/*
 * Static calls look up the registered module and work on its three counters; without one, the
 * getters return 0 and the mutators do nothing. Gains, spendings and the cheat all go through
 * _addCoins, which picks memory or storage by the game state. Listeners get no arguments: they
 * read Total, Current and Previous back, so those must be set before onUpdate is invoked.
 */
#include "Src/Packages/Coins/Scripts/CoinModule.h"

#include <algorithm>
#include <string>

#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Scripts/Game.h"

ENGINE_COMPONENT(CoinModule, -1)

void CoinModule::Reflect(engine::Reflector& r) {
    ISingleton<CoinModule>::Reflect(r);
    r.Field("_coinToGive", _coinToGive);
}

CoinModule* CoinModule::Registered(std::string_view operation) {
    CoinModule* module = Instance();
    if (!module)
        engine::Debug::LogError("CoinModule." + std::string(operation) + ": no coin module in the scene");
    return module;
}

int CoinModule::Total() {
    auto* module = Registered("Total");
    return module ? module->total : 0;
}
int CoinModule::Current() {
    auto* module = Registered("Current");
    return module ? module->current : 0;
}
int CoinModule::Previous() {
    auto* module = Registered("Previous");
    return module ? module->previous : 0;
}

void CoinModule::AddListener(std::function<void()> action, const void* owner) {
    if (auto* module = Registered("AddListener")) module->onUpdate.AddListener(std::move(action), owner);
}

void CoinModule::RemoveListeners(const void* owner) {
    // Uses Instance rather than Registered, so a display that unsubscribes after the module has
    // gone logs no error.
    if (auto* module = Instance()) module->onUpdate.RemoveListeners(owner);
}

void CoinModule::AddCoins(int toAdd) {
    if (auto* module = Registered("AddCoins")) module->_addCoins(toAdd);
}

void CoinModule::RemoveCoins(int toRemove) {
    AddCoins(-toRemove);
}

bool CoinModule::TryRemoveCoin(int toRemove) {
    auto* module = Registered("TryRemoveCoin");
    if (!module || module->total < toRemove) return false;
    module->_addCoins(-toRemove);
    return true;
}

void CoinModule::Reset() {
    auto* module = Registered("Reset");
    if (!module) return;
    module->total = module->current = module->previous = 0;
    SetInt(COINS, 0);
    module->Changed();
}

void CoinModule::CheatGiveCoin() {
    if (auto* module = Registered("CheatGiveCoin")) module->_addCoins(module->_coinToGive);
}

void CoinModule::Awake() {
    ISingleton<CoinModule>::Awake();
    if (Instance() != this) return;  // a duplicate only removes itself
    // Previous equals total here, so the first update from Start shows the loaded total without a
    // change.
    total = previous = GetInt(COINS);
    if (auto* controller = game()) {
        controller->onStateChange.AddListener(
            [this](Game::States state) {
                if (state == Game::States::Home) _save();
            },
            this);
    }
}

void CoinModule::Start() {
    if (Instance() == this) onUpdate.Invoke();
}

void CoinModule::OnApplicationPause(bool paused) {
    // A duplicate returned from Awake before loading, so its total is still 0; without this check
    // it would overwrite the stored coins.
    if (paused && Instance() == this) _save();
}

void CoinModule::OnApplicationQuit() {
    ISingleton<CoinModule>::OnApplicationQuit();
    if (Instance() == this) _save();
}

void CoinModule::OnDestroyNotQuitting() {
    // The controller may be destroyed first when the whole scene goes.
    if (auto* controller = game()) controller->onStateChange.RemoveListeners(this);
}

void CoinModule::_addCoins(int toAdd) {
    previous = total;
    const bool playing = game() && game()->state() == Game::States::Playing;
    if (playing) {
        current += toAdd;
        // Only the total stops at zero: with 30 coins, a change of -50 gives total 0, while
        // current still drops by 50.
        total = std::max(0, total + toAdd);
    } else {
        // From the stored value: gains of a level that was never committed are gone.
        total = std::max(0, GetInt(COINS) + toAdd);
        SetInt(COINS, total);
    }
    Changed();
}

void CoinModule::_save() {
    const int stored = GetInt(COINS);
    if (total != stored) {
        // With 100 stored and a total of 130, listeners see Previous 100, Total 130 and the
        // level's Current, which is why current is cleared only after they ran.
        previous = stored;
        onUpdate.Invoke();
        SetInt(COINS, total);
        // Once committed, previous catches up with the total, so a later reader finds no change
        // pending.
        previous = total;
    }
    current = 0;
}

void CoinModule::Changed() {
    engine::Trace::Line("coins", std::to_string(total));
    onUpdate.Invoke();
}
