#pragma once

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace engine

// The final shot's timing gauge: while the game crawls at a hundredth of its speed, a cursor sweeps
// a bar in real time; a press with the cursor inside the randomly placed zone makes the shot a nice
// one (the ball's niceShot), anything else shakes the panel. Either way the game runs at normal
// speed again and the panel closes a second later.
class Minigame : public OVBehaviour {
public:
    // The cursor tween's id: the press stops it by this id.
    static constexpr int kCursorTweenId = 1;
    static constexpr float kZoneHalfWidth = 0.1f;

    engine::Ref<engine::Button> bUnlock;
    engine::Ref<engine::RectTransform> Cursor;
    engine::Ref<engine::RectTransform> ZoneCorrect;
    engine::Ref<engine::Image> bUnlockColor;
    engine::Ref<engine::Image> IconLock;
    engine::Ref<engine::Image> BarUnlockFillamount;
    engine::Ref<engine::Image> BarZoneCorrect;
    engine::Ref<engine::Image> ZoneCorrectColor;
    engine::Ref<engine::GameObject> contentZone;
    std::vector<engine::Color> posColors;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::Image> FilledGauge;

    // Draws a new zone, puts the cursor at the start and shows the press button.
    void BeginUnlock();
    // true clears the praise text; false shows one of the four praises.
    void TextNiceShot(bool isReset);
    void Reset();

    // The cursor value (0 to 1) and whether it was inside the zone at the last frame update.
    float cursorValue() const { return _t; }
    bool canUnlock() const { return _canUnlock; }

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void StartCursor();
    void Press();
    void Verdict();
    void SetShoot(int pos);

    float _t = 0.0f;
    bool _canUnlock = false;
    float _firstPos = 0.045f;
    int _posToShoot = 0;
};
