#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The camera director, as far as the game controller uses it so far.
class Cam : public OVBehaviour {
public:
    void CamInit();
};
