#pragma once

#include "Src/Packages/UISkin/Scripts/SkinButton.h"

// The skin button of the random-unlock shop; it acts as the plain one.
class URSkinButton : public SkinButton {};
