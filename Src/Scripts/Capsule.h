#pragma once

#include <string>

#include "Src/Scripts/Utils/OVBehaviour.h"

// One slot of a showroom: the skin it shows, keyed in the store by its unlock name.
class Capsule : public OVBehaviour {
public:
    bool unlocked = false;  // as last read from the store
    std::string unlockName;

    // The slot's world x; writing it moves the slot along x.
    float Offset() const;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Offset(float x);

    float _offset = 0.0f;
};
