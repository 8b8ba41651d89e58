#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The camera director, as far as the game controller and the player use it so far.
class Cam : public OVBehaviour {
public:
    void CamInit();
    void CamFinalShoot();
    void CamLostBall();
    void CamWin();
    void CamShake(float duration, float amplitude);
};
