#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The player's look-ahead box, as far as the ball uses it so far.
class Detector : public OVBehaviour {
public:
    // A shooting zone is inside the box.
    bool nearBut = false;

    void Reflect(engine::Reflector& r) override;
};
