#include "Ludrex/Scripts/AdsManager.h"

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(AdsManager, -10)

void AdsManager::Awake() {
    if (auto* root = ovManager()) root->adsManager = this;
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float /*delay*/, bool /*force*/) {
    if (action) action();
    return false;
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (action) action(false);
    return false;
}

bool AdsManager::IsRewardBasedVideo() const {
    return false;
}

bool AdsManager::IsInterstitialOrRewardedVisible() const {
    return false;
}

void AdsManager::DisplayGDPR() {}
