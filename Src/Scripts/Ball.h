#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// The match ball, as far as the level props use it so far: the allies face it.
class Ball : public OVBehaviour {};
