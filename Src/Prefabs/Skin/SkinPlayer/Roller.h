#pragma once

#include "Engine/Objects/Script.h"

// Marks an object of a skin template; it has no behaviour of its own.
class Roller : public engine::Script {};
