#pragma once

#include "Engine/Objects/Script.h"

// Marks an object of a level template; it has no behaviour of its own.
class Mortar : public engine::Script {};
