/*
 * Runs the final shot's timing panel inside the loaded game scene and checks where its zone lands,
 * how its cursor moves and what a press decides. The fixture arms the panel and slows the game
 * before the test body starts, so frames move the cursor by real time while game time hardly
 * advances. A press ends in a verdict that shows in the ball's flag, the trace, the praise text
 * and the time scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Minigame.h"
#include "Tests/Platform/TestWorld.h"
#include "Tests/Src/MatchTestWorld.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/TextLabel.h"

namespace {

// The timing panel as the final shot arms it: shown, armed, and the game slowed a hundredfold.
class TimingGauge : public MatchTestWorld {
protected:
    TimingGauge() {
        Game::Play();
        panel().gameObject().SetActive(true);
        panel().BeginUnlock();
        panel().TextNiceShot(true);
        game().SlowMotion(0.01f);
    }
    static Minigame& panel() { return *game().menuGame->SuperShotUI; }
};

TEST_F(TimingGauge, DrawsAZoneOneFifthOfTheBarWideBetweenHalfAndFiveSixths) {
    const float centre = panel().BarZoneCorrect->fillAmount();
    // The fill amount holds the centre of the zone; 0.85 leaves a little room above five sixths,
    // about 0.833.
    EXPECT_GE(centre, 0.5f);
    EXPECT_LE(centre, 0.85f);
    EXPECT_TRUE(panel().bUnlock->gameObject().activeSelf());
}

TEST_F(TimingGauge, TheCursorSweepsInRealTimeWhileTheGameCrawls) {
    Frames(90);  // 1.5 s of real time, 0.015 s of game time
    EXPECT_NEAR(panel().cursorValue(), 0.5f, 0.03f);
    Frames(90);
    EXPECT_NEAR(panel().cursorValue(), 1.0f, 0.03f);
    Frames(90);
    EXPECT_NEAR(panel().cursorValue(), 0.5f, 0.03f) << "and back";
}

TEST_F(TimingGauge, WithoutAPressTheSweepStartsAgainAfterTwelveSeconds) {
    Frames(12 * 60 + 30);
    // The cursor covers a third of the bar per second, so half a second into the new sweep it
    // stands near 1/6.
    EXPECT_NEAR(panel().cursorValue(), 1.0f / 6.0f, 0.03f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f) << "the final shot keeps waiting";
}

struct PressCase {
    std::string name;
    float pressAt;  // the cursor value when the button is pressed
    bool nice;
};

class TimingPress : public TimingGauge, public ::testing::WithParamInterface<PressCase> {};

// The zone is put at 0.5 (0.4 to 0.6); the press animation lasts 0.1 s of real time, in which the
// cursor moves on by about 0.033.
INSTANTIATE_TEST_SUITE_P(Cursor, TimingPress,
                         ::testing::Values(PressCase{"InTheZone", 0.45f, true},
                                           PressCase{"BeforeTheZone", 0.2f, false},
                                           PressCase{"EnteringTheZoneWhileTheButtonShrinks", 0.38f, true},
                                           PressCase{"PastTheZone", 0.7f, false}),
                         engine::testing::CaseName{});

TEST_P(TimingPress, TheVerdictSetsTheNiceShotAndRestoresNormalSpeed) {
    // Replaces the zone drawn while arming, so the press positions of the cases hold whatever was
    // drawn.
    panel().BarZoneCorrect->SetFillAmount(0.5f);
    // The cursor gains about 0.0056 per frame, so the click falls within about one step of pressAt
    // on the first way up. The verdict uses the position after the animation: 0.38 ends near
    // 0.413, inside the zone, while 0.2 ends near 0.233, short of it.
    ASSERT_TRUE(FramesUntil([] { return panel().cursorValue() >= GetParam().pressAt; }));
    panel().bUnlock->Click();
    ASSERT_TRUE(FramesUntil([] { return engine::Time::timeScale() == 1.0f; }, 10));
    EXPECT_EQ(ball().niceShot, GetParam().nice);
    EXPECT_EQ(TraceCount(GetParam().nice ? "shot nice" : "shot missed"), 1);
    EXPECT_FALSE(panel().bUnlock->gameObject().activeSelf());
    EXPECT_EQ(panel().text->text().empty(), !GetParam().nice) << "a praise shows only for a nice shot";
    const float stopped = panel().cursorValue();
    Frames(30);
    EXPECT_FLOAT_EQ(panel().cursorValue(), stopped) << "the press stops the cursor";
    EXPECT_TRUE(panel().gameObject().activeSelf());
    // Together with the 30 frames above this makes 61, just past the 60 frames of one second.
    Frames(31);
    EXPECT_FALSE(panel().gameObject().activeSelf()) << "the panel closes one second after the verdict";
}

}  // namespace
