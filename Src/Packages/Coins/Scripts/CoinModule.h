#pragma once

#include <functional>
#include <string_view>

#include "Engine/Objects/Event.h"
#include "Src/Packages/Utils/ISingleton.h"

// The player's coin total under "COINS". Changes made while a level is played stay in memory and
// are committed on Home, on pause and on quit, so a run killed in play loses only that level's
// coins; outside play every change is stored at once. Displays listen to onUpdate.
class CoinModule : public ISingleton<CoinModule> {
public:
    static constexpr std::string_view COINS = "COINS";
    using CoinEvent = engine::Event<>;

    int _coinToGive = 100;

    static int Total();
    static int Current();
    static int Previous();
    // `owner` keys the listener so that a display can remove it again (RemoveListeners).
    static void AddListener(std::function<void()> action, const void* owner = nullptr);
    static void RemoveListeners(const void* owner);
    static void AddCoins(int toAdd);
    static void RemoveCoins(int toRemove);
    // False, with nothing changed, when the total is below `toRemove`.
    static bool TryRemoveCoin(int toRemove);
    static void Reset();
    static void CheatGiveCoin();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroyNotQuitting() override;
    void Reflect(engine::Reflector& r) override;

private:
    // The registered module, or none with an error line naming what asked for it.
    static CoinModule* Registered(std::string_view operation);
    void _addCoins(int toAdd);
    void _save();
    void Changed();

    int total = 0;
    int current = 0;
    int previous = 0;
    CoinEvent onUpdate;
};
