#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The ball's blast volume, switched on while the ball flies as a player's kick, as far as the ball
// uses it so far.
class ExplosionDetector : public OVBehaviour {
public:
    // Knocks down every opponent inside the volume.
    void ExplosionElectric();
    // Freezes every opponent inside the volume.
    void ExplosionIce();
};
