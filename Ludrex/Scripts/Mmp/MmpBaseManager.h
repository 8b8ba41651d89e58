#pragma once

#include <string_view>

#include "Ludrex/Scripts/BaseManager.h"

// Base of an attribution provider: started once the ad-mediation SDK is ready, then given the
// milestone events and the user's consent. The base does nothing.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(std::string_view /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};
