/*
 * Runs the timing game of the final shot: a cursor sweeps along a bar and the press should fall
 * while it is inside a randomly placed zone. BeginUnlock places the zone and sets _t to 0, which
 * tells Update to start the cursor tween. From then on the tween drives _t, and Update draws it
 * and keeps _canUnlock current. Press shrinks the button and then calls Verdict, which stops the
 * cursor, hands the result to the ball, restores the game speed and closes the panel.
 */
#include "Src/Scripts/Minigame.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Player/Player.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(Minigame, 0)

namespace {
const engine::Color kInsideColor{0.2028302f, 1.0f, 0.2028302f, 1.0f};
const engine::Color kOutsideColor{1.0f, 0.2028302f, 0.2028302f, 1.0f};
const engine::Color kZoneColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr std::array<std::string_view, 4> kPraises{"Nice shot !", "Amazing !", "Super !", "Excellent !"};
constexpr float kCursorSweepSeconds = 3.0f;
constexpr int kCursorSweeps = 4;
constexpr float kZoneHeight = 90.0f;
constexpr float kCursorY = -90.0f;
constexpr float kPressSeconds = 0.1f;
constexpr float kCloseDelay = 1.0f;

float WidthOf(const engine::Image& image) {
    const auto* rect = image.GetComponent<engine::RectTransform>();
    return rect ? rect->rect().width : 0.0f;
}
}  // namespace

void Minigame::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("bUnlock", bUnlock);
    r.Field("Cursor", Cursor);
    r.Field("ZoneCorrect", ZoneCorrect);
    r.Field("bUnlockColor", bUnlockColor);
    r.Field("IconLock", IconLock);
    r.Field("BarUnlockFillamount", BarUnlockFillamount);
    r.Field("BarZoneCorrect", BarZoneCorrect);
    r.Field("ZoneCorrectColor", ZoneCorrectColor);
    r.Field("contentZone", contentZone);
    r.Field("posColors", posColors);
    r.Field("text", text);
    r.Field("FilledGauge", FilledGauge);
    r.Field("_firstPos", _firstPos);
    r.Field("_posToShoot", _posToShoot);
}

void Minigame::Start() {
    if (contentZone) contentZone->SetActive(false);
    if (ZoneCorrect) ZoneCorrect->gameObject().SetActive(true);
    if (bUnlock) {
        bUnlock->onClick.AddListener([this] { Press(); }, this);
    } else {
        engine::Debug::LogError("Minigame: no press button (bUnlock) set", this);
    }
}

void Minigame::BeginUnlock() {
    PlaySound("SlowMotion");
    _canUnlock = false;
    if (ZoneCorrectColor) ZoneCorrectColor->SetColor(kZoneColor);
    if (BarZoneCorrect) {
        const float width = WidthOf(*BarZoneCorrect);
        // The drawn zone spans a fifth of the bar, 0.1 on each side of its centre, so centres from
        // 0.5 to 0.85 keep it between 0.4 and 0.95, inside the bar.
        const float centre = engine::Random::Range(0.5f, 0.85f);
        // The fill amount also serves as storage: Update reads the zone's centre back from it.
        BarZoneCorrect->SetFillAmount(centre);
        engine::Trace::Line("shot", "gauge zone " + std::to_string(centre).substr(0, 4));
        if (ZoneCorrect) {
            ZoneCorrect->SetSizeDelta({width / 5.0f, kZoneHeight});
            // Turns a share of the bar into an offset from its middle. With a width of 500 and a
            // centre of 0.7 that is -250 + 350 = 100, to the right of the middle.
            ZoneCorrect->SetAnchoredPosition({-width / 2.0f + width * centre, 0.0f});
        }
    }
    _t = 0.0f;
    if (bUnlock) {
        bUnlock->gameObject().SetActive(true);
        // Press leaves the button at half size, so it has to grow back for the next round.
        engine::Tweens::Scale(bUnlock->transform(), engine::Vector3::one(), kPressSeconds)
            .SetUpdate(engine::UpdateClock::RealTime);
    }
}

void Minigame::Update() {
    if (Cursor && BarUnlockFillamount) {
        const float width = WidthOf(*BarUnlockFillamount);
        // The same mapping as for the zone: with a width of 400, a fill of 0.25 puts the cursor at
        // -100.
        Cursor->SetAnchoredPosition({-width / 2.0f + width * BarUnlockFillamount->fillAmount(), kCursorY});
    }
    if (_t == 0.0f) StartCursor();
    if (BarUnlockFillamount) BarUnlockFillamount->SetFillAmount(std::clamp(_t, 0.0f, 1.0f));
    const float centre = BarZoneCorrect ? BarZoneCorrect->fillAmount() : 0.0f;
    // Judged on _t with kZoneHalfWidth, while the drawn width comes from BeginUnlock; a change to
    // one calls for a look at the other, or the picture and the verdict part ways.
    const bool inside = _t >= centre - kZoneHalfWidth && _t <= centre + kZoneHalfWidth;
    if (bUnlockColor) bUnlockColor->SetColor(inside ? kInsideColor : kOutsideColor);
    _canUnlock = inside;
}

void Minigame::StartCursor() {
    // Yoyo turns the four sweeps into up, down, up, down, 3 s each and 12 s in all. The real-time
    // clock keeps the cursor's pace independent of slow motion, and the id lets Verdict stop it.
    engine::Tweens::To<float>([this] { return _t; }, [this](const float& value) { _t = value; }, 1.0f,
                              kCursorSweepSeconds)
        .SetTarget(*this)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateClock::RealTime)
        .SetId(kCursorTweenId)
        .SetLoops(kCursorSweeps, engine::LoopType::Yoyo);
}

void Minigame::Press() {
    if (!bUnlock) return;
    // The cursor keeps running while the button shrinks; the verdict takes the last frame's reading.
    engine::Tweens::Scale(bUnlock->transform(), engine::Vector3::one() * 0.5f, kPressSeconds)
        .SetUpdate(engine::UpdateClock::RealTime)
        .OnComplete([this] { Verdict(); });
}

void Minigame::Verdict() {
    PlaySound("Select3");
    engine::Tweens::Kill(kCursorTweenId);
    // Update refreshed this flag on its last run, so the reading dates from the end of the 0.1 s
    // shrink, not from the click.
    const bool nice = _canUnlock;
    if (nice) {
        TextNiceShot(false);
        PlaySound("NiceTiming");
    } else if (auto* panel = GetComponent<engine::RectTransform>()) {
        // A miss shakes the whole panel in place of the praise.
        engine::Tweens::Shake([panel] { return panel->anchoredPosition(); },
                              [panel](const engine::Vector2& at) { panel->SetAnchoredPosition(at); }, 1.0f,
                              100.0f, 10, 90.0f, true)
            .SetTarget(*panel)
            .SetUpdate(engine::UpdateClock::RealTime);
    }
    engine::Trace::Line("shot", nice ? "nice" : "missed");
    // The result leaves the panel here; a miss writes false, so an earlier nice shot does not
    // linger on the ball.
    if (Ball* ball = player() ? player()->ball.get() : nullptr) ball->niceShot = nice;
    if (bUnlock) bUnlock->gameObject().SetActive(false);
    if (game()) game()->SlowMotion(1.0f);
    InvokeCallback(kCloseDelay, [this] { gameObject().SetActive(false); });
}

void Minigame::TextNiceShot(bool isReset) {
    if (!text) return;
    if (isReset) {
        text->SetText("");
        // The praise ends at scale 1.2; back at 1 it can pop again next time.
        text->transform().SetLocalScale(engine::Vector3::one());
        return;
    }
    text->SetText(std::string(kPraises[static_cast<size_t>(engine::Random::Range(0, 4))]));
    engine::TextLabel* label = text.get();
    engine::Tweens::To<engine::Color>([label] { return label->color(); },
                                      [label](const engine::Color& c) { label->SetColor(c); },
                                      engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.2f)
        .SetTarget(*label);
    if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 1200.0f});
    // The pop and the fade that follows it take 0.5 s each, together as long as kCloseDelay. The
    // fade waits for OnComplete so that the text is readable while it grows.
    engine::Tweens::Scale(label->transform(), engine::Vector3::one() * 1.2f, 0.5f)
        .SetEase(engine::Ease::OutBounce)
        .SetUpdate(engine::UpdateClock::RealTime)
        .OnComplete([label] {
            engine::Tweens::To<engine::Color>([label] { return label->color(); },
                                              [label](const engine::Color& c) { label->SetColor(c); },
                                              engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f)
                .SetTarget(*label)
                .SetUpdate(engine::UpdateClock::RealTime);
        });
}

void Minigame::Reset() {
    BeginUnlock();
    TextNiceShot(true);
}

void Minigame::SetShoot(int pos) {
    if (Ball* ball = player() ? player()->ball.get() : nullptr) ball->shootPos = pos;
}
