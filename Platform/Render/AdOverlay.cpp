/*
 * Draws whatever advert AdMediationSdk reports as showing, as flat quads and centred text, and
 * passes a hit on the close button back to it. No advert state is kept here: every draw and click
 * asks the SDK or calls it afresh. Layout is worked out in units multiplied by the factor from
 * Units, with y up. Drawing and hit testing share CloseButton, so Draw and Click must be given the
 * same window size for the button to respond where it is seen.
 */
#include "Render/AdOverlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "Sdk/AdMediationSdk.h"

namespace engine {

namespace {

constexpr float kPhoneWidth = 414.0f;
constexpr float kPhoneHeight = 896.0f;
constexpr float kBannerUnits = 50.0f;
constexpr Color kCardBack{0.07f, 0.08f, 0.12f, 1.0f};
constexpr Color kPanel{0.18f, 0.2f, 0.28f, 1.0f};
constexpr Color kInstall{0.15f, 0.7f, 0.3f, 1.0f};
constexpr Color kCloseOff{0.35f, 0.35f, 0.4f, 1.0f};
constexpr Color kCloseOn{0.85f, 0.85f, 0.9f, 1.0f};
constexpr Color kBannerBack{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1.0f};

Rect Box(float x, float y, float width, float height) {
    return Rect({x, y}, {width, height});
}

// Taking the smaller ratio keeps a 414 x 896 layout inside the window both ways: 828 x 896 gives
// min(2, 1) = 1, leaving spare width rather than cutting off the height.
float Units(int width, int height) {
    return std::min(static_cast<float>(width) / kPhoneWidth, static_cast<float>(height) / kPhoneHeight);
}

// Passes no texture coordinates, so texturing must be off when this runs; translucent colours also
// need the blending that Draw turns on.
void Fill(const Rect& rect, const Color& color) {
    glColor4f(color.r, color.g, color.b, color.a);
    glBegin(GL_QUADS);
    glVertex2f(rect.x, rect.y);
    glVertex2f(rect.x + rect.width, rect.y);
    glVertex2f(rect.x + rect.width, rect.y + rect.height);
    glVertex2f(rect.x, rect.y + rect.height);
    glEnd();
}

// A picture of the advertised game that tells the networks apart: bands from light to dark in one
// of a few palettes.
void Artwork(const Rect& rect, const std::string& network) {
    constexpr Color kPalettes[][2] = {{{1.0f, 0.8f, 0.3f, 1}, {0.8f, 0.2f, 0.3f, 1}},
                                      {{0.5f, 0.9f, 1.0f, 1}, {0.2f, 0.2f, 0.7f, 1}},
                                      {{0.7f, 1.0f, 0.5f, 1}, {0.1f, 0.5f, 0.3f, 1}}};
    // The hash gives a name the same palette on every frame, but with three palettes two networks
    // can share one.
    const auto& palette = kPalettes[std::hash<std::string>{}(network) % std::size(kPalettes)];
    constexpr int kBands = 6;
    for (int band = 0; band < kBands; ++band) {
        // Runs from 0 to 5/6, so the last band stops short of the full dark colour. Bands stack
        // downward: in a picture 60 high, band 0 starts at 50 and band 5 at 0.
        const float t = static_cast<float>(band) / kBands;
        Fill(Box(rect.x, rect.y + rect.height * (1 - t) - rect.height / kBands, rect.width,
                 rect.height / kBands),
             Color::Lerp(palette[0], palette[1], t));
    }
}

// The full-screen card's top bar, which holds its status and its close button.
Rect TopBar(float u, float w, float h) {
    return Box(0, h - 70 * u, w, 70 * u);
}

// The 50-unit square leaves 16 units to the right edge and 10 above and below within the 70-unit
// bar.
Rect CloseButton(float u, float w, float h) {
    return Box(w - 66 * u, TopBar(u, w, h).y + 10 * u, 50 * u, 50 * u);
}

// Rounding up keeps the countdown from reading 0 early: 0.2 seconds left still shows as 1.
std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

}  // namespace

float AdOverlay::BannerHeight(int width, int height) {
    return kBannerUnits * Units(width, height);
}

void AdOverlay::Draw(int width, int height) const {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawBanner(width, height);
    // Comes after the banner so that the opaque card hides it when both are up.
    DrawFullScreen(width, height);
    glDisable(GL_BLEND);
}

void AdOverlay::DrawFullScreen(int width, int height) const {
    const auto shown = AdMediationSdk::fullScreenShowing();
    if (!shown) return;
    const float u = Units(width, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Fill(Box(0, 0, w, h), kCardBack);

    // The advertised game: its picture, its name and the install button.
    const Rect art = Box(w / 2 - 170 * u, h / 2 - 60 * u, 340 * u, 260 * u);
    Artwork(art, shown->ad.networkName);
    font_.DrawCentred(shown->ad.networkName, Box(art.x, art.y - 60 * u, art.width, 50 * u), 30 * u,
                      Color::white());
    if (shown->rewarded) {
        // The video's progress under its picture.
        const auto played =
            static_cast<float>(shown->seconds > 0 ? 1 - shown->secondsLeft / shown->seconds : 1);
        // The full-width track goes first and the played share over it. With 3 of 12 seconds left
        // the share is 0.75; a video of zero length counts as fully played, which avoids a
        // division by zero.
        Fill(Box(art.x, art.y - 10 * u, art.width, 6 * u), kCloseOff);
        Fill(Box(art.x, art.y - 10 * u, art.width * played, 6 * u), kInstall);
    }
    const Rect install = Box(w / 2 - 110 * u, art.y - 150 * u, 220 * u, 64 * u);
    Fill(install, kInstall);
    font_.DrawCentred("INSTALL", install, 30 * u, Color::white());

    // The top bar: what it is and how long it lasts, and the close button.
    const Rect bar = TopBar(u, w, h);
    Fill(bar, kPanel);
    const std::string left = Seconds(shown->secondsLeft);
    const std::string status = shown->rewarded ? "Reward in " + left + " s" : "Ad closes in " + left + " s";
    font_.DrawCentred(status, Box(16 * u, bar.y, w - 120 * u, bar.height), 26 * u, Color::white());
    const Rect close = CloseButton(u, w, h);
    Fill(close, shown->closable() ? kCloseOn : kCloseOff);
    font_.DrawCentred("X", close, 34 * u, kInk);
}

bool AdOverlay::Covers() {
    return AdMediationSdk::fullScreenShowing().has_value();
}

void AdOverlay::Click(int width, int height, const Vector2& windowPosition) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The press arrives with y down while the button's rectangle has y up. In a 414 x 896 window a
    // press at y 30 becomes 866, within the button's span of 836 to 886.
    const Vector2 position(windowPosition.x, h - windowPosition.y);
    if (CloseButton(Units(width, height), w, h).Contains(position)) AdMediationSdk::CloseFullScreen();
}

void AdOverlay::DrawBanner(int width, int height) const {
    const auto position = AdMediationSdk::shownBannerPosition();
    if (!position) return;
    const float u = Units(width, height);
    const float strip = BannerHeight(width, height);
    const float bannerWidth = std::min(static_cast<float>(width), 320 * u);
    const float y =
        *position == AdMediationSdk::BannerPosition::TopCenter ? static_cast<float>(height) - strip : 0;
    const Rect banner = Box((static_cast<float>(width) - bannerWidth) / 2, y, bannerWidth, strip);
    Fill(banner, kBannerBack);
    Artwork(Box(banner.x + 4 * u, y + 4 * u, strip - 8 * u, strip - 8 * u), "banner");
    // The text box starts one strip height in, clear of the square picture at the left.
    font_.DrawCentred("Ad - Sim Display", Box(banner.x + strip, y, banner.width - strip, strip), 20 * u,
                      kInk);
}

}  // namespace engine
