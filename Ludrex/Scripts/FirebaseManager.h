#pragma once

#include "Ludrex/Scripts/BaseManager.h"

// Prepares the analytics SDK and switches its data collection on.
class FirebaseManager : public BaseManager {
public:
    void Start() override;
};
