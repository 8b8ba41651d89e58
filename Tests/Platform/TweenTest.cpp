// Tweens driven by the world's frame on the manual clock: clocks, loops, delays, kill and complete,
// destroyed targets, the shapes of the transform tweens and the easing curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"
#include "Tween/Ease.h"
#include "Tween/Tweens.h"

namespace engine {
namespace {

using engine::testing::TestWorld;

// Allowed error for positions and scales that should have arrived; samples taken in mid-flight get
// wider margins of their own.
constexpr float kNear = 1e-3f;

::testing::AssertionResult VectorsNear(const Vector3& expected, const Vector3& actual,
                                       float tolerance = kNear) {
    const float error = Vector3::Distance(expected, actual);
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// Frames of 1/60 s of real time covering `seconds`.
int FramesFor(double seconds) {
    // The added half rounds to the nearest frame. One second and a frame comes out near 61, and
    // plain truncation could turn a value just below it into 60.
    return static_cast<int>(seconds * 60.0 + 0.5);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own world and empty
// scene.
class TweenTest : public ::testing::Test {
protected:
    void Seconds(double seconds) { world.Frames(FramesFor(seconds)); }
    Transform& NewTransform(const char* name = "Tweened") { return GameObject::Create(name).transform(); }

    TestWorld world;
};

TEST_F(TweenTest, GameTimeStretchesWithTheTimeScaleWhileRealTimeDoesNot) {
    Time::SetTimeScale(0.3f);
    Transform& game = NewTransform("Game");
    Transform& real = NewTransform("Real");
    int gameDone = 0;
    Tweens::Move(game, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++gameDone; });
    Tweens::Move(real, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateClock::RealTime);

    // 61 frames: the real-time tween has passed its one second and rests at the end, while the
    // scaled one has seen 61/60 x 0.3 = 0.305 s.
    Seconds(1.0 + 1.0 / 60);
    EXPECT_NEAR(real.position().x, 1.0f, kNear);
    EXPECT_NEAR(game.position().x, 0.3f, 0.01f);

    // At scale 0.3 one game second takes 200 frames. 61 have run and 134 follow, so the tween
    // stands at 195 frames, or 0.975 s. The 10 frames after that bring it to 205 and past its end,
    // so the completion is pinned to a window of ten frames.
    world.Frames(FramesFor(1.0 / 0.3) - FramesFor(1.0 + 1.0 / 60) - 5);
    EXPECT_EQ(gameDone, 0);
    EXPECT_LT(game.position().x, 1.0f);
    world.Frames(10);
    EXPECT_EQ(gameDone, 1);
    EXPECT_NEAR(game.position().x, 1.0f, kNear);
}

TEST_F(TweenTest, PhysicsStepTweensMoveOnlyInFixedSteps) {
    Transform& ball = NewTransform("Ball");
    Tweens::Move(ball, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateClock::PhysicsStep);

    world.world().Frame(0.01);  // shorter than the 0.02 s step: no fixed step yet
    EXPECT_EQ(ball.position().x, 0.0f);
    // The two short frames add up to one fixed step of 0.02 s, which moves the ball by 10 x 0.02 =
    // 0.2.
    world.world().Frame(0.01);
    EXPECT_NEAR(ball.position().x, 0.2f, kNear);

    // About 0.637 s have now passed, which holds 31 whole steps. The ball should be near 6.2; a
    // tween advanced by frames would be near 6.37. The check uses the fixed clock so that it need
    // not count steps itself.
    world.Frames(37);
    EXPECT_NEAR(ball.position().x, 10.0f * static_cast<float>(Time::fixedTime()), kNear);

    const Vector3 stopped = ball.position();
    // A time scale of zero lets no fixed step happen, so the position must stay exactly the same,
    // without tolerance.
    Time::SetTimeScale(0.0f);
    world.Frames(60);
    EXPECT_EQ(ball.position(), stopped);
}

TEST_F(TweenTest, EveryTweenStartsWithTheDefaultEaseOutQuad) {
    Transform& moved = NewTransform();
    Tweens::Move(moved, {1, 0, 0}, 1.0f);
    Seconds(0.5);
    // Ease-out quad at half time is 1 - 0.5 x 0.5 = 0.75; a linear tween would be at 0.5.
    EXPECT_NEAR(moved.position().x, 0.75f, kNear);
}

TEST_F(TweenTest, DelayWaitsOnTheTweensClockAndTheStartIsReadWhenItEnds) {
    Transform& moved = NewTransform();
    Tweens::Move(moved, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25);
    // Moves the target while the tween is still waiting. The tween must neither write during the
    // delay nor keep the position it had at creation.
    moved.SetPosition({6, 0, 0});  // moved by someone else during the delay
    Seconds(0.25);
    EXPECT_NEAR(moved.position().x, 6.0f, kNear);
    Seconds(0.5);
    // Half of the way from 6 to 10. Had the start been read when the tween was made, it would be
    // at 5.
    EXPECT_NEAR(moved.position().x, 8.0f, 0.01f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndAtTheStartAfterAnEvenCount) {
    float cursor = 0.0f;
    int completions = 0;
    Tweens::To<float>([&] { return cursor; }, [&](const float& value) { cursor = value; }, 1.0f, 3.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateClock::RealTime)
        .SetLoops(4, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Time::SetTimeScale(0.01f);  // real time ignores slow motion

    // Seconds to run and the value expected then; the times add up. One loop lasts 3 s, so the
    // samples fall at 1.5, 3, 4.5, 6, 7.5 and 10.5 s. The last is the middle of the fourth loop,
    // on the way back.
    const std::vector<std::pair<double, float>> samples = {{1.5, 0.5f}, {1.5, 1.0f}, {1.5, 0.5f},
                                                           {1.5, 0.0f}, {1.5, 0.5f}, {3.0, 0.5f}};
    for (const auto& [seconds, expected] : samples) {
        Seconds(seconds);
        EXPECT_NEAR(cursor, expected, 0.01f);
    }
    EXPECT_EQ(completions, 0);
    // Passes 12 s, the length of four loops. Each pair of loops goes out and back, so the final
    // value is exactly the start, and the completion comes once for the whole tween rather than
    // once per loop.
    Seconds(1.6);
    EXPECT_EQ(cursor, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessRestartLoopsTurnForEverWithoutCompleting) {
    Transform& gem = NewTransform("Gem");
    bool completed = false;
    // A full turn ends in the orientation it began with, so taking the short way would not turn
    // the object at all. FastBeyond360 goes through the angles instead.
    const Tween spin = Tweens::Rotate(gem, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetEase(Ease::Linear)
                           .SetLoops(Tween::kEndless)
                           .OnComplete([&] { completed = true; });
    // 360 degrees in 2 s is 180 degrees a second, so half a second is a quarter turn about y,
    // which brings forward to the right.
    Seconds(0.5);
    EXPECT_TRUE(VectorsNear(Vector3::right(), gem.forward()));
    // Together 101 s, or 50.5 turns, so the gem faces backwards. The margin is wider because
    // rounding adds up over thousands of frames.
    Seconds(100.5);  // 50 turns more, then half of one
    EXPECT_TRUE(VectorsNear(Vector3::back(), gem.forward(), 0.01f));
    EXPECT_TRUE(spin.IsActive());
    EXPECT_FALSE(completed);
}

struct StopCase {
    const char* name;
    // Applied to the tweened object. The variants that go by id ignore it and rely on the id 7
    // given in the test.
    std::function<void(Transform&)> stop;
    // Whether this way of stopping jumps to the end and runs the completion action, or leaves the
    // object where it is.
    bool completes;
};

TEST_F(TweenTest, KillAndCompleteByTargetAndById) {
    const std::vector<StopCase> cases = {
        {"kill by target", [](Transform& t) { Tweens::Kill(t); }, false},
        {"kill by target, completing", [](Transform& t) { Tweens::Kill(t, true); }, true},
        {"kill by id", [](Transform&) { Tweens::Kill(7); }, false},
        {"complete by id", [](Transform&) { Tweens::Complete(7); }, true},
    };
    // The cases share one world. Each runs 1.5 s in all, longer than its one-second tweens, so
    // nothing with id 7 or 8 is left running for the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& stopped = NewTransform("Stopped");
        Transform& bystander = NewTransform("Bystander");
        int completions = 0;
        const Tween tween =
            Tweens::Move(stopped, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId(7).OnComplete([&] {
                ++completions;
            });
        // A tween with another target and another id, started alongside; it shows that a stop
        // reaches no more than it names.
        Tweens::Move(bystander, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId(8);
        Seconds(0.5);

        c.stop(stopped);
        // If the first stop left the tween registered, the completing variants would count two
        // completions here.
        c.stop(stopped);  // a second stop finds nothing left
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        const float stoppedAt = stopped.position().x;
        EXPECT_NEAR(stoppedAt, c.completes ? 1.0f : 0.5f, 0.01f);

        // Long enough for the stopped tween to have finished had it survived. The exact comparison
        // below shows that nobody wrote to the position again.
        Seconds(1.0);
        EXPECT_EQ(stopped.position().x, stoppedAt);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_NEAR(bystander.position().x, 1.0f, kNear);
    }
}

TEST_F(TweenTest, CompletingAYoyoJumpsToWhereItsLastLoopEnds) {
    float value = 0.0f;
    int completions = 0;
    Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
        .SetLoops(3, LoopType::Yoyo)
        .SetId(1)
        .OnComplete([&] { ++completions; });
    Seconds(0.5);
    // Called halfway through the first of three loops. The loops end at 1, 0 and 1, so with an odd
    // count the jump goes to the end value and not back to the start.
    Tweens::Complete(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOnADestroyedTargetDiesWithoutTouchingIt) {
    Transform& doomed = NewTransform("Doomed");
    auto& owner = GameObject::Create("Owner");
    bool completed = false;
    int writesAfterDestruction = 0;
    bool ownerGone = false;
    const Tween move = Tweens::Move(doomed, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    // This tween goes through a getter and a setter that know nothing of the owner. SetTarget is
    // what ties its life to that object.
    const Tween generic = Tweens::To<float>([] { return 0.0f; },
                                            [&](const float&) {
                                                // Writes are legitimate until the owner is really
                                                // gone, so they are counted only after the flag is
                                                // set.
                                                if (ownerGone) ++writesAfterDestruction;
                                            },
                                            1.0f, 1.0f)
                              .SetTarget(owner)
                              .OnComplete([&] { completed = true; });
    Seconds(0.25);

    Object::DestroyImmediate(&doomed.gameObject());  // freed now: a touch would be a use after free
    Object::Destroy(&owner);
    world.Frames(1);  // the owner stays whole until this frame ends
    // Set after the frame, because Destroy takes effect at its end and the tween may still write
    // during it.
    ownerGone = true;
    // Both tweens would have ended by now. Neither may complete: dying with the target is not the
    // same as finishing.
    Seconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(writesAfterDestruction, 0);
}

// Finishes the tweens on its child when it goes, as a screen does with its animated parts.
class FinishesChildTweens : public engine::Script {
protected:
    // The child is looked up when the hook runs, and a missing child is skipped. The second
    // argument of Kill completes the tweens, so their completion actions run from inside this
    // hook.
    void OnDisable() override {
        if (auto* child = transform().Find("Part")) Tweens::Kill(*child, true);
    }
};

TEST_F(TweenTest, ADisableHookOfADestroyedObjectStillReachesTheTweensBelowIt) {
    auto& panel = GameObject::Create("Panel");
    panel.AddComponent<FinishesChildTweens>();
    Transform& part = GameObject::Create("Part", &panel.transform()).transform();
    bool completed = false;
    const Tween slide = Tweens::Move(part, {4, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Seconds(0.25);

    // The panel goes at the end of the frame, and its disable hook must run while the child and
    // its tween still exist. If the child's tweens were dropped first, the kill would find nothing
    // and the completion would never come.
    Object::Destroy(&panel);
    world.Frames(1);
    EXPECT_TRUE(completed) << "the kill with completion reached the part before it was freed";
    EXPECT_FALSE(slide.IsActive());
}

TEST_F(TweenTest, CompletionActionsChainTweensOnTheSameTarget) {
    Transform& button = NewTransform("Button");
    bool secondDone = false;
    // The second tween is started from inside the completion action of the first, so the library
    // must accept a new tween while it is finishing another.
    Tweens::Scale(button, 0.25f, 0.1f).OnComplete([&] {
        // The final value is written before the action runs, so the action can build on it.
        EXPECT_TRUE(VectorsNear(Vector3(0.25f, 0.25f, 0.25f), button.localScale()));
        Tweens::Scale(button, 0.75f, 0.1f).OnComplete([&] { secondDone = true; });
    });
    // The two tweens take 0.2 s together, which leaves a few frames to spare.
    Seconds(0.3);
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(VectorsNear(Vector3(0.75f, 0.75f, 0.75f), button.localScale()));
}

// One tween, checked at a moment on its way and again after its end, through a sampler that picks
// the property it should change.
struct ShapeCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vector3(const Transform&)> sample;
    double at;  // seconds
    Vector3 expectedThere;
    Vector3 expectedAtEnd;
};

Vector3 PositionOf(const Transform& t) {
    return t.position();
}
// The angles read back lie between 0 and 360, so a turn of -45 degrees is expected as 315.
Vector3 EulerOf(const Transform& t) {
    return t.eulerAngles();
}
Vector3 ScaleOf(const Transform& t) {
    return t.localScale();
}

TEST_F(TweenTest, TransformTweensFollowTheirShapes) {
    const std::vector<ShapeCase> cases = {
        {"one jump peaks halfway",
         [](Transform& t) {
             // The tween is linear, so x is 5 at half time, while the height reaches its full 6
             // there.
             return Tweens::Jump(t, {10, 0, 0}, 6.0f, 1, 1.0f);
         },
         PositionOf,
         0.5,
         {5, 6, 0},
         {10, 0, 0}},
        {"two jumps touch down halfway",
         [](Transform& t) {
             // Each jump takes half of the time. At 0.5 s the first has landed and the second has
             // not left the ground, so y is 0.
             return Tweens::Jump(t, {10, 0, 0}, 6.0f, 2, 1.0f);
         },
         PositionOf,
         0.5,
         {5, 0, 0},
         {10, 0, 0}},
        {"a path keeps an even speed over segments of different lengths",
         [](Transform& t) {
             // The segments are 10 and 5 long, 15 units in 3 s, so 5 units a second. After 2.5 s
             // that is 12.5: the whole first segment and half of the second. Giving each segment
             // equal time would put it elsewhere.
             return Tweens::Path(t, {{10, 0, 0}, {10, 5, 0}}, 3.0f);
         },
         PositionOf,
         2.5,
         {10, 2.5f, 0},
         {10, 5, 0}},
        {"a fast turn takes the short way",
         [](Transform& t) {
             // From 0 to 270 the short way is 90 degrees backwards, so half time is at -45, read
             // as 315.
             return Tweens::Rotate(t, {0, 270, 0}, 1.0f, RotateMode::Fast);
         },
         EulerOf,
         0.5,
         {0, 315, 0},
         {0, 270, 0}},
        {"a turn beyond 360 goes through the angles",
         [](Transform& t) {
             // The same end, but reached by counting up from 0, so half time is at 135.
             return Tweens::Rotate(t, {0, 270, 0}, 1.0f, RotateMode::FastBeyond360);
         },
         EulerOf,
         0.5,
         {0, 135, 0},
         {0, 270, 0}},
        {"a local move counts from the parent",
         [](Transform& t) {
             // The parent doubles local lengths: local z of 2 at half time is 4 in the world, and
             // the final 4 is 8.
             return Tweens::MoveLocal(t, {0, 0, 4}, 1.0f);
         },
         PositionOf,
         0.5,
         {0, 0, 4},
         {0, 0, 8}},
        {"a relative move goes by the end",
         [](Transform& t) {
             return Tweens::Move(t, {0, 2, 0}, 1.0f).SetRelative();
         },
         PositionOf,
         0.5,
         {0, 1, 0},
         {0, 2, 0}},
        {"one axis of the scale",
         [](Transform& t) { return Tweens::ScaleY(t, 3.0f, 1.0f); },
         ScaleOf,
         0.5,
         {1, 2, 1},
         {1, 3, 1}},
    };
    Transform& parent = NewTransform("Parent");  // doubles local positions, leaves world ones alone
    parent.SetLocalScale({2, 2, 2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = NewTransform();
        // Attached without keeping the world placement, so the local scale stays 1. Otherwise the
        // child would shrink to make up for the parent's scale, and the case for one axis would
        // start from 0.5.
        t.SetParent(&parent, false);
        // Set after the tween is made and before its first frame, in place of the default curve,
        // so that half of the time is half of the way.
        c.start(t).SetEase(Ease::Linear);
        Seconds(c.at);
        EXPECT_TRUE(VectorsNear(c.expectedThere, c.sample(t), 0.05f));
        // Outlasts the longest case, the path of 3 s, so each tween is at rest when its end is
        // checked.
        Seconds(4.0);
        EXPECT_TRUE(VectorsNear(c.expectedAtEnd, c.sample(t)));
    }
}

TEST_F(TweenTest, PerAxisScaleTweensRunSideBySide) {
    Transform& shield = NewTransform("Shield");
    Tweens::ScaleX(shield, 0.25f, 0.1f);
    // Runs on the same property as the tween above. Each must write its own axis and leave the
    // rest; writing back a whole scale would undo the other's work.
    Tweens::ScaleY(shield, 0.25f, 0.2f);
    Seconds(0.1);
    EXPECT_NEAR(shield.localScale().x, 0.25f, kNear);
    // Halfway through its 0.2 s the default curve has covered 0.75 of the way, so y is about 1 -
    // 0.75 x 0.75 = 0.44.
    EXPECT_GT(shield.localScale().y, 0.25f);
    Seconds(0.15);
    EXPECT_TRUE(VectorsNear({0.25f, 0.25f, 1}, shield.localScale()));
}

TEST_F(TweenTest, PunchSwingsBeyondTheStartByItsElasticityAndReturns) {
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        Transform& button = NewTransform("Button");
        Tweens::PunchScale(button, {0.25f, 0.25f, 0.25f}, 0.5f, 4, elasticity).SetEase(Ease::Linear);
        float highest = 1.0f;
        float lowest = 1.0f;
        // Stops one frame short of the end, so the extremes come from the swing itself; the two
        // frames after the loop carry the tween past its end.
        for (int frame = 0; frame < FramesFor(0.5) - 1; ++frame) {
            world.Frames(1);
            highest = std::max(highest, button.localScale().x);
            lowest = std::min(lowest, button.localScale().x);
        }
        EXPECT_GT(highest, 1.15f);
        EXPECT_LE(highest, 1.25f + kNear);
        // Elasticity decides how far the swing goes to the other side of the start: with 0 it
        // never drops below 1, with 1 it goes clearly under it.
        if (elasticity == 0.0f)
            EXPECT_GE(lowest, 1.0f - kNear);
        else
            EXPECT_LT(lowest, 0.9f);
        world.Frames(2);
        EXPECT_TRUE(VectorsNear(Vector3::one(), button.localScale()));
    }
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndWhereTheyBegan) {
    Vector2 anchored{20, -90};
    const Vector2 start = anchored;
    Tweens::Shake([&] { return anchored; }, [&](const Vector2& value) { anchored = value; }, 1.0f, 100.0f, 10,
                  90.0f, true)
        .SetUpdate(UpdateClock::RealTime);
    Transform& ball = NewTransform("Ball");
    // A rest rotation other than the identity, so that a shake which resets to zero instead of
    // returning to its start would be caught.
    ball.SetRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion rest = ball.rotation();
    Tweens::ShakeRotation(ball, 0.5f, 180.0f, 20, 90.0f, true);

    float farthest = 0.0f;
    float turnedMost = 0.0f;
    // 59 frames, one short of the longer shake. The rotation shake lasts only half as long and has
    // already ended within the loop, so its largest angle comes from the first half.
    for (int frame = 0; frame < FramesFor(1.0) - 1; ++frame) {
        world.Frames(1);
        farthest = std::max(farthest, Vector2::Distance(start, anchored));
        turnedMost = std::max(turnedMost, Quaternion::Angle(rest, ball.rotation()));
    }
    // The lower bounds prove that something moved at all; without them a shake that did nothing
    // would pass.
    EXPECT_GT(farthest, 10.0f);
    EXPECT_LE(farthest, 100.0f + kNear);
    EXPECT_GT(turnedMost, 10.0f);
    world.Frames(2);
    // Compared exactly: the last write has to restore the start itself, not a value close to it.
    EXPECT_EQ(anchored, start);
    EXPECT_LT(Quaternion::Angle(rest, ball.rotation()), 0.01f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
    Color color{1, 0, 0, 1};
    Tweens::Fade([&] { return color; }, [&](const Color& value) { color = value; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(color.a, 0.5f, 0.01f);
    // The setter receives a whole colour, so the tween must read the current one in each frame and
    // replace just the alpha. Writing back a colour remembered from the start would turn the green
    // off again.
    color.g = 1.0f;  // tinted by someone else meanwhile
    Seconds(0.6);
    EXPECT_EQ(color, Color(1, 1, 0, 0));
}

TEST_F(TweenTest, BadArgumentsAreReportedAndTheGameGoesOn) {
    LogCapture log;
    Transform& t = NewTransform();
    float value = 0.0f;
    const TweenGetter<float> get = [&] { return value; };
    const TweenSetter<float> set = [&](const float& v) { value = v; };

    // With nowhere to go, or below with nothing to write to, no tween is started, and the handle
    // that comes back is inactive but can still be asked.
    EXPECT_FALSE(Tweens::Path(t, {}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::To<float>(get, nullptr, 1.0f, 1.0f).IsActive());
    // Wrong numbers are reported, yet the tween starts. One frame is enough to reach the end
    // value, so the delay of -1 s and the zero loops neither hold it back nor stop it from
    // running.
    EXPECT_TRUE(Tweens::To<float>(get, set, 1.0f, -2.0f).SetLoops(0).SetDelay(-1.0f).IsActive());
    Tweens::Jump(t, {1, 0, 0}, 1.0f, 0, 1.0f);
    world.Frames(1);
    EXPECT_EQ(value, 1.0f);  // a negative duration ends at once

    // The start of each message is enough: it names the call at fault, while the numbers that
    // follow may be formatted freely.
    for (const char* expected :
         {"Tweens::Path: no waypoints", "Tweens::To: no setter", "Tweens::To: a duration of",
          "Tween::SetLoops: 0 loops", "Tween::SetDelay: a delay of", "Tweens::Jump: 0 jumps"}) {
        EXPECT_TRUE(log.Contains(expected, LogLevel::Error)) << expected;
    }
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    const auto names = EnumNames<Ease>::names;
    ASSERT_EQ(names.back(), "InOutBounce");  // the names cover the whole enum
    // The index serves as both name and enumerator, so a curve added to the enum and its names is
    // covered here without further work. Unset is among them and must be a usable curve too.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 1.0f), 1.0f, 1e-5f);
    }
}

TEST(TweenEase, CurvesHaveTheirShapes) {
    struct Point {
        Ease ease;
        float t;
        float expected;
    };
    // Unset gives the same 0.75 as OutQuad, the default. An "in" curve and its "out" curve mirror
    // each other: InBack at 0.3 is -0.08019, so OutBack at 0.7 is 1 + 0.08019. In the same way
    // InBounce is 0 where OutBounce, read from the other end, has its first landing.
    const std::vector<Point> points = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InBack, 0.3f, -0.08019f},        // dips below the start first
        {Ease::OutBack, 0.7f, 1.08019f},        // overshoots the end
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::string(EnumNames<Ease>::names[static_cast<size_t>(p.ease)]) + " at " +
                     std::to_string(p.t));
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
