#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

class Chest;
class Reward;

// Picks the chests' rewards: a random one of the pool for each opening, and the unique reward for
// the last chest of a screen when one is set.
class RewardController : public OVBehaviour {
public:
    std::vector<engine::Ref<Reward>> _rewards;
    engine::Ref<Reward> _uniqueReward;

    // At least one reward of the pool can still be given.
    bool HasReward() const;

    void Start() override;
    void OnDestroyNotQuitting() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ShowReward(Chest& chest);
    void ShowUniqueReward(Chest& chest);
    static void Give(Reward& reward, Chest& chest);
};
