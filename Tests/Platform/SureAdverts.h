#pragma once

#include "Sdk/AdMediationSdk.h"

namespace engine::testing {

// The simulated ad network of the current world, without chance: adverts load in a second and
// display, nobody clicks, and a rewarded video (3 s) is watched to its reward.
inline AdMediationSdk::Settings& SureAdverts() {
    auto& sdk = AdMediationSdk::settings();
    sdk.loadFailureRate = 0;
    sdk.displayFailureRate = 0;
    sdk.clickRate = 0;
    sdk.rewardedEarlyCloseRate = 0;
    sdk.loadSecondsMin = sdk.loadSecondsMax = 1.0;
    sdk.rewardedSeconds = 3.0;
    return sdk;
}

}  // namespace engine::testing
