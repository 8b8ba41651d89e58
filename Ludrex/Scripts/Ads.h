#pragma once

#include <optional>

#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"
#include "Ludrex/Scripts/UtilsAds.h"

namespace engine {
class Button;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace engine

// The cross-promotion view: registers itself as the root's crossPromo and keeps its box off screen.
// Showing, playing and requesting ads are left empty.
class Ads : public BaseManager {
public:
    engine::Ref<UtilsAds> utilsAds;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> view;
    engine::Ref<engine::Text> nameGame;
    engine::Ref<engine::Button> button;

    // The ad on display; none at first.
    const std::optional<AdJson>& ad() const { return ad_; }
    void SetAd(std::optional<AdJson> value) { ad_ = std::move(value); }

    void Show() {}
    void Hide() {}
    void Play() {}
    void RequestAd() {}

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void HideBox();
    void ShowBox();

    std::optional<AdJson> ad_;
};
