#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// A marker component without behaviour of its own.
class Shortcut : public OVBehaviour {};
