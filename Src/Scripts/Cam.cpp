#include "Src/Scripts/Cam.h"

ENGINE_COMPONENT(Cam, 0)

void Cam::CamInit() {}

void Cam::CamFinalShoot() {}

void Cam::CamLostBall() {}

void Cam::CamWin() {}

void Cam::CamShake(float /*duration*/, float /*amplitude*/) {}
