/*
 * Checks when delayed calls and polls run, what ends them, and how the game, fixed and real clocks
 * advance from frame to frame. The tests build their own world, which drives frames of a chosen
 * length, mostly 1/60 s, while small scripts record what they saw in their hooks. Tables of cases
 * cover the ways a routine can end and the number of fixed steps a frame runs. The time scale and
 * the fixed step are set through static calls that act on the current world, so they come after
 * the world is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Time.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;
using Frames = std::vector<std::uint64_t>;

// Runs what it is given from its next Update, once.
class RoutineOwner : public Script {
public:
    std::function<void(RoutineOwner&)> onUpdate;
    void Update() override {
        // The member is emptied before the call, so the function runs once and may itself store a
        // new one for a later Update.
        if (onUpdate) std::exchange(onUpdate, {})(*this);
    }
};

RoutineOwner& MakeOwner(Transform* parent = nullptr) {
    return GameObject::Create("Owner", parent).AddComponent<RoutineOwner>();
}

TEST(EngineRoutines, ZeroDelayRunsOnALaterFrameNeverInsideTheCall) {
    TestWorld world;
    auto& owner = MakeOwner();
    Frames ran;
    auto note = [&] { ran.push_back(Time::frameCount()); };
    owner.Invoke(0.0f, note);  // between frames
    EXPECT_THAT(ran, IsEmpty());

    world.Frames(1);
    EXPECT_THAT(ran, ElementsAre(1u));

    // Set after frame 1, so this runs in the Update of frame 2. The zero delay asked for there
    // fires in frame 3, not later in frame 2, which gives 1 and 3.
    owner.onUpdate = [&](RoutineOwner& self) {
        self.Invoke(0.0f, note);
        EXPECT_EQ(ran.size(), 1u) << "ran inside Invoke";
    };
    world.Frames(3);
    EXPECT_THAT(ran, ElementsAre(1u, 3u));
}

TEST(EngineRoutines, WithTimeStoppedOnlyRealTimeDelaysFire) {
    TestWorld world;
    auto& owner = MakeOwner();
    Time::SetTimeScale(0.0f);
    Frames gameTime, realTime;
    owner.Invoke(0.1f, [&] { gameTime.push_back(Time::frameCount()); });
    // The last argument makes the delay count in real time. It is the only difference from the
    // call above, whose 0.1 s of game time never pass while the scale is 0.
    owner.Invoke(
        0.1f, [&] { realTime.push_back(Time::frameCount()); }, true);

    world.Frames(120);
    EXPECT_THAT(gameTime, IsEmpty());
    EXPECT_THAT(realTime, ElementsAre(6u));  // 6/60 s is the first frame at or past 0.1 s
    EXPECT_EQ(Time::time(), 0.0);
}

TEST(EngineRoutines, PollingRunsOncePerFrameFromTheNextUntilItReturnsTrue) {
    TestWorld world;
    auto& owner = MakeOwner();
    // Moves the frame count to 2, so the first poll is expected in frame 3 and the third, which
    // returns true, in frame 5.
    world.Frames(2);
    Frames calls;
    const RoutineHandle handle = owner.StartPolling([&] {
        calls.push_back(Time::frameCount());
        return calls.size() == 3;
    });
    EXPECT_THAT(calls, IsEmpty());

    // One frame more than needed after the poll has finished would already show a call too many;
    // here there are three.
    world.Frames(6);
    EXPECT_THAT(calls, ElementsAre(3u, 4u, 5u));
    EXPECT_FALSE(world.world().routines().IsRunning(handle));
}

// Asks for a delayed call and a poll from its disable hook.
class AsksWhenDisabled : public Script {
public:
    int runs = 0;

protected:
    void OnDisable() override {
        Invoke(0.0f, [this] { ++runs; });
        // The poll would end at its first call, but that call would already raise the count, so a
        // single run of either routine is enough to fail the test.
        StartPolling([this] { return ++runs > 0; });
    }
};

TEST(EngineRoutines, RoutinesAskedOnAnInactiveObjectNeverRun) {
    TestWorld world;
    auto& owner = MakeOwner();
    owner.gameObject().SetActive(false);
    int runs = 0;
    // A request on an inactive object is refused at once: the returned handle tests as false.
    EXPECT_FALSE(owner.Invoke(0.0f, [&] { ++runs; }));
    EXPECT_FALSE(owner.StartPolling([&] { return ++runs > 0; }));
    auto& asker = GameObject::Create("Asker").AddComponent<AsksWhenDisabled>();
    world.Frames(1);
    asker.gameObject().SetActive(false);  // its disable hook asks while the object is inactive

    // Frames pass both while the objects are inactive and after they are active again, so a
    // routine that was merely held back would show up in the second group.
    world.Frames(3);
    owner.gameObject().SetActive(true);
    asker.gameObject().SetActive(true);
    world.Frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(asker.runs, 0);
}

// Two routines of one owner (a delayed call and a poll) and what may end them.
struct Owned {
    // Refs, since some cases destroy the owner or its object while this struct still holds them.
    Ref<GameObject> parent;
    Ref<RoutineOwner> owner;
    RoutineHandle delayed, polling;
};

struct EndCase {
    const char* name;
    std::function<void(Owned&)> act;
    // The delay of 0.05 s is three frames of 1/60 s. Where destruction waits for the end of the
    // first frame, the poll still gets its one call but the delayed call never comes due: 0 and 1.
    int delayedRuns;  // in the ten frames after `act`; the delayed call is due in the third
    int polls;
};

const EndCase kEndCases[] = {
    {"ComponentDisabledKeepsThem", [](Owned& o) { o.owner->SetEnabled(false); }, 1, 10},
    {"ObjectDeactivatedEndsThemForGood",
     [](Owned& o) {
         o.owner->gameObject().SetActive(false);
         // Active again before any frame has run, so the zeros show that deactivation drops the
         // routines rather than pausing them.
         o.owner->gameObject().SetActive(true);
     },
     0, 0},
    {"ParentDeactivatedEndsThem", [](Owned& o) { o.parent->SetActive(false); }, 0, 0},
    // A destroyed owner stays whole, its routines included, until the end of the frame.
    {"ObjectDestroyedEndsThemAtTheEndOfTheFrame", [](Owned& o) { Object::Destroy(&o.owner->gameObject()); },
     0, 1},
    {"OwnerDestroyedEndsThemAtTheEndOfTheFrame", [](Owned& o) { Object::Destroy(o.owner.get()); }, 0, 1},
    {"ObjectDestroyedAtOnceEndsThem", [](Owned& o) { Object::DestroyImmediate(&o.owner->gameObject()); }, 0,
     0},
    {"StoppedHandlesDontRun",
     [](Owned& o) {
         o.owner->StopRoutine(o.delayed);
         o.owner->StopRoutine(o.polling);
     },
     0, 0},
    {"StopAllRoutinesEndsThem", [](Owned& o) { o.owner->StopAllRoutines(); }, 0, 0},
};

class EngineRoutineEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(EngineRoutineEnd, RoutinesLiveAsLongAsTheirOwnersObject) {
    TestWorld world;
    Owned owned;
    owned.parent = &GameObject::Create("Parent");
    owned.owner = &MakeOwner(&owned.parent->transform());
    int delayedRuns = 0, polls = 0;
    owned.delayed = owned.owner->Invoke(0.05f, [&] { ++delayedRuns; });
    // Returns true only at the hundredth call, far past the ten frames, so a lower count than ten
    // can come only from what the case did.
    owned.polling = owned.owner->StartPolling([&] { return ++polls == 100; });

    GetParam().act(owned);
    world.Frames(10);
    EXPECT_EQ(delayedRuns, GetParam().delayedRuns);
    EXPECT_EQ(polls, GetParam().polls);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineRoutineEnd, ::testing::ValuesIn(kEndCases), testing::CaseName());

// Counts fixed steps per frame, remembers the step length the scripts saw and checks that the
// game clock reads each step's own time.
class StepCounter : public Script {
public:
    int steps = 0;
    float deltaSeen = 0;
    // Gathered over all frames, unlike the step count, which the test sets back to zero before
    // each frame.
    std::vector<double> stepTimes;
    void FixedUpdate() override {
        ++steps;
        deltaSeen = Time::deltaTime();
        stepTimes.push_back(Time::time());
        EXPECT_EQ(Time::time(), Time::fixedTime());
    }
};

struct FixedStepCase {
    const char* name;
    float timeScale;
    int maxStepsPerFrame;
    std::vector<double> frameSeconds;
    std::vector<int> stepsPerFrame;
};

// At 1/60 s a frame, the first frame leaves 0.0167 s, less than a 0.02 s step, so none runs. The
// second reaches 0.033 s and runs one, and after six frames 0.1 s has given five steps. Halving
// both scale and step keeps that ratio. With a cap of 3, a 0.2 s frame holds ten steps' worth but
// runs three; the rest is dropped, or the short last frame would run more than one. A frame of 1 s
// would fill the cap of 20, so the 16 steps show that its length was cut first.
const FixedStepCase kFixedStepCases[] = {
    {"SixtyFramesRunFiftySteps", 1.0f, 8, std::vector<double>(6, 1.0 / 60), {0, 1, 1, 1, 1, 1}},
    {"SlowMotionWithTheScaledStepKeepsThePattern",
     0.5f,
     8,
     std::vector<double>(6, 1.0 / 60),
     {0, 1, 1, 1, 1, 1}},
    {"TimeStoppedRunsNone", 0.0f, 8, std::vector<double>(3, 1.0 / 60), {0, 0, 0}},
    {"LongFramesStopAtTheCap", 1.0f, 3, {0.2, 0.2, 0.02}, {3, 3, 1}},
    {"FramesLongerThanTheMaximumCountAsTheMaximum", 1.0f, 20, {1.0, 0.02}, {16, 1}},
};

class EngineFixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(EngineFixedSteps, StepsPerFrameFollowGameTime) {
    const auto& c = GetParam();
    TestWorld world([&](WorldSettings& s) { s.maxFixedStepsPerFrame = c.maxStepsPerFrame; });
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(0.02f * c.timeScale);  // as the game sets it

    std::vector<int> steps;
    for (double seconds : c.frameSeconds) {
        counter.steps = 0;
        world.world().Frame(seconds);
        steps.push_back(counter.steps);
        // Game time runs ahead of the physics by less than one step, never more, even at the cap.
        EXPECT_GE(Time::time() - Time::fixedTime(), -1e-6);
        EXPECT_LT(Time::time() - Time::fixedTime(), Time::fixedDeltaTime() + 1e-6);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
    // With time stopped no step runs, so the script has seen no step length to compare.
    if (c.timeScale > 0) {
        EXPECT_FLOAT_EQ(counter.deltaSeen, 0.02f * c.timeScale);
    }
    // Neighbouring steps are one step length apart even across frames, including those that hit
    // the cap: dropped time leaves no gap in the game clock.
    for (size_t i = 1; i < counter.stepTimes.size(); ++i)
        EXPECT_NEAR(counter.stepTimes[i] - counter.stepTimes[i - 1], Time::fixedDeltaTime(), 1e-6);
}

// Eight steps of 0.02 s cover 0.16 s, and the game clock and the frame's delta both report that
// instead of 0.3 s. The frames that follow must not bring the dropped 0.14 s back.
TEST(EngineTime, AFrameBeyondTheStepCapAdvancesGameTimeOnlyByWhatThePhysicsCovered) {
    TestWorld world([](WorldSettings& s) { s.maxFixedStepsPerFrame = 8; });
    Time::SetFixedDeltaTime(0.02f);
    world.world().Frame(0.3);  // 15 steps' worth; 8 are run
    EXPECT_NEAR(Time::fixedTime(), 0.16, 1e-6);
    EXPECT_NEAR(Time::time(), 0.16, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.16f, 1e-6);
    world.Frames(30);
    EXPECT_LT(Time::time() - Time::fixedTime(), 0.02);
}

// Where in the frame a clock reader looks, and where it may change the time scale.
enum class ClockHook { Input, FixedUpdate, Update, LateUpdate };
// Indexed by the value of ClockHook, so the order must match the enum.
constexpr const char* kClockHookNames[] = {"Input", "FixedUpdate", "Update", "LateUpdate"};

// A scale change asked for at one point of the next frame, the game's way: the fixed step follows
// the scale, except that a stop (0) leaves it, as the adverts do.
struct PendingScale {
    ClockHook at = ClockHook::Input;
    std::optional<float> scale;
    std::vector<double> seen;  // every Time::time() read, in order
    // Notes the time before any change, then applies the change at the chosen hook. Clearing the
    // scale makes it happen once, though the same hook comes round again in later steps and
    // frames.
    void Read(ClockHook hook) {
        seen.push_back(Time::time());
        if (hook != at || !scale) return;
        Time::SetTimeScale(*scale);
        if (*scale > 0.0f) Time::SetFixedDeltaTime(0.02f * *scale);
        scale.reset();
    }
};
// One instance shared by the script, the system and the test, which lets them write their reads
// into a single list in the order the hooks ran. It outlives the worlds, so the test has to set it
// anew for every combination.
PendingScale& Pending() {
    static PendingScale pending;
    return pending;
}

class ClockReader : public Script {
public:
    void FixedUpdate() override { Pending().Read(ClockHook::FixedUpdate); }
    void Update() override { Pending().Read(ClockHook::Update); }
    void LateUpdate() override { Pending().Read(ClockHook::LateUpdate); }
};
class InputClockReader : public WorldSystem {
public:
    void Input() override { Pending().Read(ClockHook::Input); }
};

// Goes through every mix of hook, phase and scale change, each in a world of its own. The phase
// sets how much of a step is left over when the scale changes, since the lead of game time over
// fixed time was built up under the old scale and step.
TEST(EngineTime, GameTimeNeverGoesBackWhateverTheScaleDoesAndWhenever) {
    const std::pair<float, float> changes[] = {{1.0f, 0.01f}, {0.01f, 1.0f}, {1.0f, 0.3f},
                                               {0.3f, 0.01f}, {1.0f, 0.0f},  {0.0f, 1.0f}};
    for (const ClockHook hook :
         {ClockHook::Input, ClockHook::FixedUpdate, ClockHook::Update, ClockHook::LateUpdate}) {
        for (const double phase : {0.0, 0.25, 0.5, 0.75, 0.999}) {
            for (const auto& [from, to] : changes) {
                // Names the combination in a failure message, as the loops share the same checks.
                SCOPED_TRACE(std::string(kClockHookNames[static_cast<int>(hook)]) + " at phase " +
                             std::to_string(phase) + " from " + std::to_string(from) + " to " +
                             std::to_string(to));
                TestWorld world;
                GameObject::Create("Clock").AddComponent<ClockReader>();
                world.world().System<InputClockReader>();
                Time::SetTimeScale(from);
                if (from > 0.0f) Time::SetFixedDeltaTime(0.02f * from);
                // One full step, then the given part of the next one left over.
                world.world().Frame(from > 0.0f ? (1.0 + phase) * 0.02 : TestWorld::kFrame);
                // Replaces the whole state, which also throws away the reads made during the frame
                // above.
                Pending() = {hook, to, {}};
                world.Frames(20);
                world.world().Frame(0.5);  // far beyond the steps a frame may run
                world.world().Frame(0.5);
                world.Frames(20);
                // An empty list counts as sorted, so the order check means something only if there
                // were reads.
                ASSERT_FALSE(Pending().seen.empty());
                // Equal neighbours pass, as they must: the clock may stand still between hooks or
                // while time is stopped.
                EXPECT_TRUE(std::ranges::is_sorted(Pending().seen));
            }
        }
    }
}

TEST(EngineTime, WithoutAWorldTheClocksReadTheirDefaultsAndSettingThemDoesNothing) {
    // A world still alive here would take the settings below, and the checks for defaults would
    // say nothing.
    ASSERT_FALSE(World::exists());
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.1f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::time(), 0.0);
    TestWorld world;
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a new world starts with its own clocks";
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineFixedSteps, ::testing::ValuesIn(kFixedStepCases), testing::CaseName());

// Sixty frames make 1 s of real time and, at half scale, 0.5 s of game time. With steps of 0.01 s
// that is 50 steps, which cover the game time exactly, so both game clocks read 0.5.
TEST(EngineTime, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    TestWorld world;
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    world.Frames(60);
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(Time::fixedTime(), 0.5, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_EQ(Time::frameCount(), 60u);
}

}  // namespace
}  // namespace engine
