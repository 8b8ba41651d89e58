#include "Ludrex/Scripts/Ads.h"

#include "Engine/ComponentType.h"

ENGINE_COMPONENT(Ads, 0)
