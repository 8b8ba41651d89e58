#pragma once

#include "Engine/Objects/Reflector.h"

// A level's colour theme; the stadium holds one pitch material per value, indexed by it.
enum class ColorMap { Green = 0, Blue = 1, Yellow = 2, Pink = 3, Orange = 4 };

ENGINE_ENUM_NAMES(ColorMap, "Green", "Blue", "Yellow", "Pink", "Orange")
