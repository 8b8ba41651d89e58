#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"

ENGINE_COMPONENT(OVRatePopup, 0)

void OVRatePopup::Show(int /*initialValue*/) {}
