#pragma once

#include "Ludrex/Scripts/BaseManager.h"

// The cross-promotion view. It has no behaviour yet: it only holds its place as the root's
// `crossPromo`.
class Ads : public BaseManager {};
