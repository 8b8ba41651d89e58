#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

// The pet the dog power-up brings along: it follows the character's wolf anchor, and while the
// level runs it goes for the opponent nearest the player in a box ahead, bites it (the opponent's
// own contact rule knocks it down) and pauses half a second before the next one.
class Wolf : public OVBehaviour {
public:
    static constexpr float kBitePause = 0.5f;

    float speed = 10.0f;

    engine::Transform* target() const { return _opponent.get(); }
    float lastBite() const { return cadence; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    void ChooseTarget();
    void OnStateChange(Game::States state);
    engine::Vector3 Anchor() const;
    bool Playing() const;

    engine::Ref<engine::Collider> _col;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Transform> _opponent;
    float cadence = 1.0f;  // game time of the last bite
};
