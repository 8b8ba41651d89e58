#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

// The player's look-ahead trigger box: lists the opponents, allies and obstacles inside it, knows
// whether an ally or a shooting zone ("CanShoot") is ahead and shows the middle button for it.
class Detector : public OVBehaviour {
public:
    using Transforms = std::vector<engine::Ref<engine::Transform>>;

    // A transform is listed once for each of its colliders inside the box.
    Transforms opponentsInRange;
    Transforms alliesInRange;
    Transforms obstaclesInRange;
    engine::Ref<engine::BoxCollider> _boxCollider;

    bool NearBut() const { return nearBut; }
    void NearBut(bool value);
    bool NearAlly() const { return nearAlly; }
    void NearAlly(bool value);

    // The live entries of `list` ordered by squared distance to the player, nearest first; equal
    // distances keep their order. The input is left as it is.
    Transforms OrderList(const Transforms& list) const;
    // Halves the box's local scale while the player is twice as big, so it covers the same ground.
    void PlayerIsGiant(bool isTrue);
    // Shows the middle button while a shooting zone or an ally is ahead, as the final shot when a
    // shooting zone is.
    void UpdateButtons();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

    bool nearBut = false;
    bool nearAlly = false;

private:
    void ClearAll();
};
