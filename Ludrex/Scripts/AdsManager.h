#pragma once

#include <functional>

#include "Ludrex/Scripts/BaseManager.h"

// The ad service, as far as the screens and the settings use it so far. Until adverts exist no
// interstitial is shown, so its action runs at once, and no rewarded video is ever ready.
class AdsManager : public BaseManager {
public:
    void Awake() override;

    // Returns whether an advert will show; runs `action` after it closes, or at once when none will.
    bool ShowInterstitial(std::function<void()> action = {}, float delay = -1.0f, bool force = false);
    // Returns whether a video will show; `action` gets true only when it was watched to its reward.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsRewardBasedVideo() const;
    bool IsInterstitialOrRewardedVisible() const;
    // The settings screen's data-privacy action.
    void DisplayGDPR();
};
