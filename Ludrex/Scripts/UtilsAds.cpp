/*
 * Sends the cross-promotion requests through the root's request manager. RequestAd, DisplayAd and
 * ClickAd share GetUrl, which adds the identifiers of the ad held by the cross-promotion view when
 * there is one. Only RequestAd looks at its answer; the other two go through Report and drop
 * theirs.
 */
#include "Ludrex/Scripts/UtilsAds.h"

#include "Ludrex/Scripts/Ads.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Net/Url.h"

ENGINE_COMPONENT(UtilsAds, -15)

std::string UtilsAds::GetUrl(std::string_view action) const {
    std::string extra;
    const Ads* view = crossPromo();
    if (view && view->ad()) {
        const AdJson& ad = *view->ad();
        extra = "&ads_game_key=" + engine::Url::Escape(ad.game_key) +
                "&ads_game_id=" + std::to_string(ad.game_id) +
                "&ads_device_id=" + std::to_string(ad.device_id) +
                "&ads_video_id=" + std::to_string(ad.video_id);
    }
    // Without a request manager the URL is empty. RequestAd and Report look the manager up
    // themselves before they send.
    const auto* requests = RootSlot(&OVManager::requestManager, "requestManager");
    return requests ? requests->GetUrl("ads/" + std::string(action), extra) : std::string();
}

void UtilsAds::RequestAd(OnComplete action) {
    const OVConfig* configuration = config();
    // A call that stops here or at the next check never reaches the callback, so a caller must not
    // wait for it.
    if (!configuration || configuration->gameOvId.empty()) return;
    auto* requests = RootSlot(&OVManager::requestManager, "requestManager");
    if (!requests) return;
    requests->SendGet(GetUrl("request"),
                      [action = std::move(action)](const std::optional<std::string>& json) {
                          if (!action) return;
                          action(json ? std::optional<AdJson>(JsonToObject<AdJson>(*json)) : std::nullopt);
                      });
}

void UtilsAds::DisplayAd() {
    Report("display");
}

void UtilsAds::ClickAd() {
    Report("click");
}

void UtilsAds::Report(std::string_view action) {
    // The answer is not looked at.
    if (auto* requests = RootSlot(&OVManager::requestManager, "requestManager"))
        requests->SendGet(GetUrl(action));
}
