#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

class Chest;

// A reward that a chest can hold.
class Reward : public OVBehaviour {
public:
    // Grants the reward and shows it on the chest.
    virtual void GiveReward(Chest& chest) = 0;
    // Whether the reward can still be given.
    virtual bool HasReward() const { return true; }
};
