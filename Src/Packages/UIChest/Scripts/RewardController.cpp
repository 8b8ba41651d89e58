/*
 * Answers the chest screen's events with rewards: Start subscribes to the manager, an opening
 * draws from the pool, and whether anything is left flows back through CanShowReward. The pool is
 * filtered afresh for each draw, because giving a reward can change what HasReward answers. The
 * listeners carry this object as their owner, which is how teardown finds them again.
 */
#include "Src/Packages/UIChest/Scripts/RewardController.h"

#include <string>

#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Packages/UIChest/Scripts/Chest.h"
#include "Src/Packages/UIChest/Scripts/ChestManager.h"
#include "Src/Packages/UIChest/Scripts/Reward.h"

ENGINE_COMPONENT(RewardController, 0)

void RewardController::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_rewards", _rewards);
    r.Field("_uniqueReward", _uniqueReward);
}

bool RewardController::HasReward() const {
    for (const auto& reward : _rewards) {
        if (reward && reward->HasReward()) return true;
    }
    return false;
}

void RewardController::Start() {
    auto* manager = ChestManager::Instance();
    if (!manager) {
        engine::Debug::LogError("RewardController: no chest manager in the scene", this);
        return;
    }
    manager->OnShowReward.AddListener([this](Chest& chest) { ShowReward(chest); }, this);
    // Publishes the pool's state up front; the manager would otherwise keep its default of true
    // until the first draw.
    manager->CanShowReward = HasReward();
    // Decided once, here: a unique reward assigned after Start gets no listeners.
    if (_uniqueReward) {
        manager->OnShowChest.AddListener(
            [] {
                if (auto* chests = ChestManager::Instance()) chests->EnableItem(true);
            },
            this);
        manager->OnShowLastReward.AddListener([this](Chest& chest) { ShowUniqueReward(chest); }, this);
    }
}

void RewardController::OnDestroyNotQuitting() {
    if (auto* manager = ChestManager::Instance()) {
        // The listeners capture a raw this, so they must be gone before the object is.
        manager->OnShowReward.RemoveListeners(this);
        manager->OnShowChest.RemoveListeners(this);
        manager->OnShowLastReward.RemoveListeners(this);
    }
}

void RewardController::ShowReward(Chest& chest) {
    auto* manager = ChestManager::Instance();
    std::vector<Reward*> available;
    for (const auto& reward : _rewards) {
        if (reward && reward->HasReward()) available.push_back(reward.get());
    }
    if (available.empty()) {
        if (manager) manager->CanShowReward = false;
        return;
    }
    // The index relies on Range leaving out its upper bound: three available rewards must yield 0,
    // 1 or 2.
    Give(*available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))],
         chest);
    // Asked again after giving, since that reward may have been the last one available.
    if (manager) manager->CanShowReward = HasReward();
}

void RewardController::ShowUniqueReward(Chest& chest) {
    if (_uniqueReward) Give(*_uniqueReward, chest);
}

void RewardController::Give(Reward& reward, Chest& chest) {
    // The trace line is written before the reward is given, so it precedes whatever the reward
    // does; without a manager the index is -1.
    const int index = ChestManager::Instance() ? ChestManager::Instance()->IndexOf(chest) : -1;
    engine::Trace::Line("chest", "open " + std::to_string(index) + " " + reward.name());
    reward.GiveReward(chest);
}
