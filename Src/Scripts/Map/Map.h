#pragma once

#include "Src/Scripts/Map/ColorMap.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

// The root of every level template: its colour theme. A newly built level puts time back to
// normal and frees the ability buttons before its first frame.
class Map : public OVBehaviour {
public:
    ColorMap colorMap = ColorMap::Green;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
