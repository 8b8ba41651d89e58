#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Packages/Utils/ISingleton.h"
#include "Src/Scripts/Game.h"

class Bonus;

// Keeps every power-up's remaining lifetime and switches the power-ups with the match state: on
// each entry into Playing it switches all of them off, then on those still active that the level
// does not exclude; each level won or lost counts the limited ones down. Permanent grants are
// stored ("BONUS" + key = -1); limited ones live in memory only.
class BonusModule : public ISingleton<BonusModule> {
public:
    using Bonuses = std::vector<engine::Ref<Bonus>>;

    static constexpr int FULLY_UNLOCK = -1;
    static constexpr std::string_view BONUS = "BONUS";

    // Designer templates, replaced by the live power-ups when the module is created.
    Bonuses bonuses;

    static void UnlockBonus(std::string_view key, int persistence = 2);
    static bool IsBonusActive(std::string_view key);
    static Bonuses GetActiveBonuses();
    static Bonuses GetInactiveBonuses();
    // Recomputes the power-ups that the current level does not exclude.
    static void Reset();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetupBonuses();
    void UpdateBonusesOnState(Game::States state);
    void _UnlockBonus(std::string_view key, int persistence);
    void _Reset();
    Bonuses NonExcluded(bool active) const;
    static int GetBonus(std::string_view key);
    static void SetBonus(std::string_view key, int value);

    Bonuses _nonExcludedBonuses;
    std::vector<std::string> _on;  // the keys switched on at the last Playing, for the trace
};
