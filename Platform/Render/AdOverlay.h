#pragma once

#include "Engine/Math/Vector2.h"
#include "Render/Font.h"

namespace engine {

// Draws what the simulated ad-mediation SDK puts over the game, as a phone's SDK would: a
// full-screen interstitial card with its countdown and close button, a full-screen rewarded video
// card with its remaining seconds and close button, and a banner in its strip at the bottom or the
// top of the screen. Sizes follow the phone's density: 1 unit is a pixel of the default 414 x 896
// window, and the smaller of the two ratios to it scales the units.
class AdOverlay {
public:
    explicit AdOverlay(const Font& font) : font_(font) {}

    // Over the canvases, in the canvases' projection (screen pixels, y up).
    void Draw(int width, int height) const;

    // Whether a full-screen card is up, which takes every press meant for the game below it.
    static bool Covers();
    // A click on the card, in window pixels (y down): its close button closes the advert when the
    // card shows the button awake.
    static void Click(int width, int height, const Vector2& windowPosition);

    // The banner strip's height in pixels for a screen of this size.
    static float BannerHeight(int width, int height);

private:
    void DrawFullScreen(int width, int height) const;
    void DrawBanner(int width, int height) const;

    const Font& font_;
};

}  // namespace engine
