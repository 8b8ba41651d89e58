#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Player/Abilities/AbilityState.h"
#include "Src/Scripts/Utils/OVBehaviour.h"
#include "UI/Sprite.h"

namespace engine {
class Transform;
}

// One of the player's eight abilities; each kind overrides Activate.
class Ability : public OVBehaviour {
public:
    float unlockPercentage = 0.1f;  // the step the ability-progress gauge adds per win, 0.1 to 1
    AbilityState abilityState = AbilityState::Shoot;
    engine::Ref<engine::Sprite> sprite;
    bool needReward = false;
    bool isUnlocked = false;
    bool startingAbility = false;  // unlocked from the first run on
    float timeFillAmount = 0.0f;   // seconds for the ability button to refill
    bool canUse = true;            // the button is charged

    virtual void Activate() {}

    void Reflect(engine::Reflector& r) override;

protected:
    // How a dribble or a juggle holds the ball.
    struct Hold {
        engine::Vector3 localPosition;  // under the character's dribble anchor
        float buttonsBack = 0.0f;       // seconds after the catch until the buttons respond again
        float release = 0.0f;           // seconds after the catch until the ball is let go
        void (Player::*flag)(bool) = nullptr;
    };

    // The nearest live opponent in the detector's box, or none.
    engine::Transform* NearestOpponent() const;
    // Brings the ball to the player and holds it there as `hold` says.
    void HoldBall(const Hold& hold);

private:
    void CatchBall(const Hold& hold);
    void ReleaseBall(const Hold& hold);
};
