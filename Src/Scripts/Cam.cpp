#include "Src/Scripts/Cam.h"

ENGINE_COMPONENT(Cam, 0)

void Cam::CamInit() {}
