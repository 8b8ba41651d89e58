#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The final-shot timing panel.
class Minigame : public OVBehaviour {};
