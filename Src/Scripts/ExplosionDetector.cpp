/*
 * Registers the component; both explosion calls return without changing anything.
 */
#include "Src/Scripts/ExplosionDetector.h"

ENGINE_COMPONENT(ExplosionDetector, 0)

void ExplosionDetector::ExplosionElectric() {}

void ExplosionDetector::ExplosionIce() {}
