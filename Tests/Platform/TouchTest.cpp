// The touch-gesture library: pans reported in the input phase, touches on buttons taken by the
// buttons, recognisers registered and removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Platform/TestWorld.h"
#include "Touch/PanGestureRecognizer.h"
#include "Touch/TouchSystem.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/RectTransform.h"

namespace engine {
namespace {

using testing::TestWorld;
using State = PanGestureRecognizer::State;

// What one report of a pan said, in screen pixels (y up).
struct Report {
    // The state the recogniser was in when it reported. The tests read it as a sequence: one
    // Began, then an Executing for each further movement, then one Ended.
    State state;
    // A delta counts from the previous report, a distance from where the finger went down. Deltas
    // of 15 and then 5 therefore give distances of 15 and then 20.
    float deltaX, deltaY, distanceX, distanceY;
    // Floats are compared exactly, which works because the tests move by whole pixels and small
    // whole numbers have no rounding error in a float.
    bool operator==(const Report&) const = default;
};
// GoogleTest finds this operator through the type and prints readable reports when a comparison
// fails. The state is used as an index, so the names must stay in the order of the enumerators.
std::ostream& operator<<(std::ostream& out, const Report& r) {
    static constexpr const char* kNames[] = {"Possible", "Began", "Executing", "Ended"};
    return out << kNames[static_cast<int>(r.state)] << " delta (" << r.deltaX << ", " << r.deltaY
               << ") distance (" << r.distanceX << ", " << r.distanceY << ")";
}

// The default 1242 x 2688 screen, a pan registered with the library and its reports.
class PanWorld : public TestWorld {
public:
    // The base class is built first, so the world and its touch system exist when the body runs.
    // The listener keeps `this`; that stays valid because the temporary folder in the base class
    // makes the world impossible to copy or move.
    explicit PanWorld(float thresholdPixels = 0) : pan(std::make_shared<PanGestureRecognizer>()) {
        pan->SetThresholdPixels(thresholdPixels);
        pan->onStateUpdated.AddListener([this](PanGestureRecognizer& p) {
            reports.push_back({p.state(), p.deltaX(), p.deltaY(), p.distanceX(), p.distanceY()});
        });
        touch().AddGesture(pan);
    }

    TouchSystem& touch() { return world().System<TouchSystem>(); }

    // Shared because the library takes it as a shared pointer. A test resets this one to see that
    // the library holds no owning pointer of its own.
    std::shared_ptr<PanGestureRecognizer> pan;
    std::vector<Report> reports;
};

// A canvas without a scaler (canvas units are pixels) holding one 200 x 100 button centred at screen
// (621, 1344), which is also window (621, 1344); a click counter on it.
Button& AddCentredButton(int& clicks) {
    // With no position set, the button sits in the middle of its canvas and covers 521..721 x
    // 1294..1394. The middle of the screen has the same y counted from the top or from the bottom,
    // so one point serves for both.
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& object = GameObject::Create("bPlay", &canvas.transform());
    object.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    auto& button = object.AddComponent<Button>();
    // The counter is captured by reference, so the caller's variable has to live as long as the
    // button can be clicked.
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

TEST(TouchPan, BeginsPastTheThresholdExecutesWithDeltasAndEnds) {
    PanWorld world(10);
    auto& touch = world.touch();

    touch.Down(0, {100, 2000});
    touch.Move(0, {105, 2000});  // 5 pixels: inside the threshold
    EXPECT_TRUE(world.reports.empty()) << "touches wait for the input phase";
    world.Frames(1);
    EXPECT_TRUE(world.reports.empty());

    touch.Move(0, {115, 2000});  // 15 pixels from the start
    // Window y 2000 is screen y 2688 - 2000 = 688, and 1990 is 698. So this step reports +10 in y,
    // and the next one, to 2010, reports -20.
    touch.Move(0, {120, 1990});  // the window's y points down, the screen's up
    touch.Move(0, {90, 2010});
    touch.Up(0, {90, 2010});
    world.Frames(1);

    // Began carries the full 15 pixels from the touch-down point, not the 10 since the last move,
    // so movement inside the threshold is not lost. The finger lifts where it last moved to, hence
    // the zero delta of Ended.
    const std::vector<Report> expected = {
        {State::Began, 15, 0, 15, 0},
        {State::Executing, 5, 10, 20, 10},
        {State::Executing, -30, -20, -10, -10},
        {State::Ended, 0, 0, -10, -10},
    };
    EXPECT_EQ(world.reports, expected);
    // Ended is a state seen by listeners only; afterwards the recogniser is ready for the next
    // touch.
    EXPECT_EQ(world.pan->state(), State::Possible);
}

TEST(TouchPan, AThresholdOfZeroBeginsOnTheFirstMovementAndAStillFingerReportsNothing) {
    PanWorld world;
    auto& touch = world.touch();

    touch.Down(0, {500, 500});
    touch.Move(0, {500, 500});
    touch.Up(0, {500, 500});
    world.Frames(1);
    EXPECT_TRUE(world.reports.empty());

    touch.Down(0, {500, 500});
    touch.Move(0, {501, 500});
    touch.Up(0, {503, 500});
    world.Frames(1);

    // The finger lifts 2 pixels beyond its last move. Ended delivers that remainder, so the deltas
    // still add up to the distance: 1 + 2 = 3.
    const std::vector<Report> expected = {{State::Began, 1, 0, 1, 0}, {State::Ended, 2, 0, 3, 0}};
    EXPECT_EQ(world.reports, expected);
}

TEST(TouchPan, FollowsTheFirstFingerOnly) {
    PanWorld world;
    auto& touch = world.touch();

    touch.Down(0, {100, 100});
    touch.Down(1, {700, 700});
    // The second finger moves first and by 100 pixels, so a recogniser following whichever finger
    // moves would report 100 here. Its lifting, while the first finger is still down, must not end
    // the pan either.
    touch.Move(1, {800, 700});
    touch.Move(0, {110, 100});
    touch.Up(1, {800, 700});
    touch.Up(0, {110, 100});
    world.Frames(1);

    const std::vector<Report> expected = {{State::Began, 10, 0, 10, 0}, {State::Ended, 0, 0, 10, 0}};
    EXPECT_EQ(world.reports, expected);
}

TEST(TouchPan, ATouchThatBeginsOnAButtonClicksItAndNeverReachesThePan) {
    PanWorld world;
    int clicks = 0;
    AddCentredButton(clicks);
    auto& touch = world.touch();

    touch.Down(0, {621, 1344});
    touch.Move(0, {680, 1344});  // still on the button
    touch.Up(0, {680, 1344});
    world.Frames(1);
    EXPECT_EQ(clicks, 1);

    touch.Down(0, {621, 1344});
    // Window y 100 is screen y 2588, far above the button's upper edge at 1394. The touch belongs
    // to the button from its first contact, so leaving the button does not hand it to the pan.
    touch.Move(0, {621, 100});  // dragged off the button: no click, and still no pan
    touch.Up(0, {621, 100});
    world.Frames(1);
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(world.reports.empty());
}

TEST(TouchPan, ATouchOnAButtonThatTakesNoTouchesGoesToThePan) {
    PanWorld world;
    int clicks = 0;
    AddCentredButton(clicks).SetInteractable(false);
    auto& touch = world.touch();

    touch.Down(0, {621, 1344});
    touch.Move(0, {631, 1344});
    touch.Up(0, {631, 1344});
    world.Frames(1);

    EXPECT_EQ(clicks, 0);
    // Began for the 10 pixels and Ended for the lift, as if no button were there.
    EXPECT_EQ(world.reports.size(), 2u);
}

TEST(TouchPan, ARemovedRecogniserReportsNoMore) {
    PanWorld world;
    auto& touch = world.touch();
    touch.Down(0, {100, 100});
    touch.Move(0, {110, 100});
    world.Frames(1);
    ASSERT_EQ(world.reports.size(), 1u);

    // Removed in the middle of a pan. No Ended is sent for it, and neither the rest of this touch
    // nor the next one adds a report.
    touch.RemoveGesture(world.pan);
    touch.Move(0, {120, 100});
    touch.Up(0, {120, 100});
    touch.Down(0, {100, 100});
    touch.Move(0, {110, 100});
    world.Frames(1);
    EXPECT_EQ(world.reports.size(), 1u);

    // Added again, it starts afresh with the next touch rather than the one it lost.
    touch.AddGesture(world.pan);
    // Finger 0 is still down from the touch made while the recogniser was out. Without this lift
    // the next Down would be refused.
    touch.Up(0, {110, 100});
    touch.Down(0, {300, 300});
    touch.Move(0, {300, 320});
    world.Frames(1);
    ASSERT_EQ(world.reports.size(), 2u);
    // The window's y grows from 300 to 320, which is 20 pixels down the screen, so y is negative.
    EXPECT_EQ(world.reports.back(), (Report{State::Began, 0, -20, 0, -20}));
}

TEST(TouchPan, ARecogniserRemovedWhileReportingHearsNothingMoreInThatFrame) {
    PanWorld world;
    auto& touch = world.touch();
    // Added after the recording listener of PanWorld, so Began is noted before the removal. The
    // move and the lift queued for the same frame then find the recogniser gone.
    world.pan->onStateUpdated.AddListener([&](PanGestureRecognizer&) { touch.RemoveGesture(world.pan); });

    touch.Down(0, {100, 100});
    touch.Move(0, {110, 100});
    touch.Move(0, {120, 100});
    touch.Up(0, {120, 100});
    world.Frames(1);

    EXPECT_EQ(world.reports.size(), 1u);
}

TEST(TouchPan, AFreedRecogniserDropsOutOfTheLibrary) {
    PanWorld world;
    auto& touch = world.touch();
    // A weak pointer watches the recogniser without keeping it alive, so it expires only if nobody
    // else owns it.
    std::weak_ptr<PanGestureRecognizer> watched = world.pan;

    world.pan.reset();
    touch.Down(0, {100, 100});
    touch.Move(0, {110, 100});
    world.Frames(1);

    EXPECT_TRUE(watched.expired()) << "the library must not keep it alive";
    EXPECT_TRUE(world.reports.empty());
}

TEST(TouchSystem, RefusesTouchesThatDoNotFollowTheFinger) {
    PanWorld world;
    auto& touch = world.touch();
    LogCapture log;

    touch.Move(3, {10, 10});
    touch.Up(3, {10, 10});
    touch.Down(0, {100, 100});
    // The refused second Down must leave the first one untouched. The report below shows it: 10
    // pixels from x 100, where a start moved to 200 would have given -90.
    touch.Down(0, {200, 200});
    touch.Move(0, {110, 100});
    world.Frames(1);

    EXPECT_TRUE(log.Contains("Touch move of finger 3 refused: the finger is not down", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Touch up of finger 3 refused: the finger is not down", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Touch down of finger 0 refused: the finger is already down", LogLevel::Error));
    ASSERT_EQ(world.reports.size(), 1u);
    EXPECT_EQ(world.reports[0], (Report{State::Began, 10, 0, 10, 0}));
}

TEST(TouchSystem, KeepsAndTracesTheSwitchForItsDisplayOfTouches) {
    TestWorld world;
    auto& touch = world.world().System<TouchSystem>();
    std::vector<std::string> lines;
    Trace::Enable(true);
    // The sink writes into a local vector, so the previous sink is put back before the checks, one
    // of which can leave the test early.
    auto previous = Trace::SetSink([&](const std::string& line) { lines.push_back(line); });

    EXPECT_TRUE(touch.showTouches());
    touch.SetShowTouches(false);

    Trace::SetSink(previous);
    Trace::Enable(false);
    EXPECT_FALSE(touch.showTouches());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("touch show touches off"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
