#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The final-shot timing panel, as far as the player uses it so far.
class Minigame : public OVBehaviour {
public:
    // Starts the cursor's sweep over the bar.
    void BeginUnlock();
    // Shows or hides the praise text.
    void TextNiceShot(bool isActive);
};
