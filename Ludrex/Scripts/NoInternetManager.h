#pragma once

#include "Ludrex/Scripts/BaseManager.h"

// Keeps its place among the root's managers; the connectivity check no longer checks anything.
class NoInternetManager : public BaseManager {
public:
    [[deprecated("NoInternetManager will be removed. Please remove any call")]] void CheckInternet() {}

    void Awake() override;
};
