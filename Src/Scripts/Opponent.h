#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// An opponent footballer, as far as the ball's contact rules use it so far.
class Opponent : public OVBehaviour {
public:
    void Pushback(int intensity);
    void FallInLove();
    void FallCharacter(float intensity);
};
