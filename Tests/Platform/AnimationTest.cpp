// Animators playing controllers from content: clip events in game time, transitions on
// parameters, triggers used up by their transition, rebinding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One eighth of a second is exact in binary, so clip times add up without rounding.
constexpr double kFrame = 0.125;

// Counts the clip events that reach it.
class EventLog : public Script {
public:
    // These counts rise once per delivered event, so a test sees a doubled event as well as a
    // missing one.
    int footsteps = 0;
    int slideEnds = 0;
    std::vector<std::string> dust;
    void Reflect(Reflector& r) override {
        Script::Reflect(r);
        // Events find their receiver by these strings, so they must match the event names in the
        // controller's clips. Renaming one here would leave its count at 0.
        r.Method("FootstepSound", [this] { ++footsteps; });
        r.Method("EndSlide", [this] { ++slideEnds; });
        // The type argument makes this a method that takes the event's string, which is kept so
        // that tests can check the argument too.
        r.Method<std::string>("Dust", [this](std::string ground) { dust.push_back(ground); });
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : world_(Settings()) { world_.LoadEmptyScene("Test"); }
    ~AnimatorTest() override { fs::remove_all(dataDir_); }

    static WorldSettings Settings() {
        WorldSettings settings;
        settings.dataDir = dataDir_;
        // Controllers and models are loaded from the fixture folder, so the times and default
        // values expected below are set by the files there.
        settings.resourceRoots = {std::string(STRIKER_TEST_FIXTURES) + "/Animation"};
        return settings;
    }

    // A runner model: an animator playing the player's controller and an event receiver.
    Animator& Runner() {
        auto& object = GameObject::Create("Runner");
        // Each call creates a new runner and points log_ at its receiver, so log() speaks for the
        // latest runner and needs Runner() to have been called first.
        log_ = &object.AddComponent<EventLog>();
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(Resources::Load<AnimatorController>("Controllers/Player"));
        return animator;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_.Frame(kFrame);
    }
    EventLog& log() { return *log_.get(); }

    // The process id keeps test processes that run side by side out of each other's folders. Being
    // static, the path is ready before the constructor builds the settings from it.
    inline static const fs::path dataDir_ =
        fs::temp_directory_path() / ("striker-animation-" + std::to_string(getpid()));
    World world_;
    Ref<EventLog> log_;
};

TEST_F(AnimatorTest, ClipEventFiresAtItsTimeInGameTimeAndNotWhileTimeStands) {
    auto& animator = Runner();
    // Three frames reach 0.375 s, just short of the footstep at 0.5 s.
    Frames(3);
    EXPECT_EQ(log().footsteps, 0);
    Frames(1);  // 0.5 s into the looping run clip
    EXPECT_EQ(log().footsteps, 1);

    Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(log().footsteps, 1);
    // Exact comparison works because 0.5 is a sum of eighths. It also shows that the state's own
    // clock stood still, not just its events.
    EXPECT_DOUBLE_EQ(animator.currentStateTime(), 0.5);

    // At half speed the next footstep, one clip length later, takes twice the real time.
    Time::SetTimeScale(0.5f);
    // At half speed a frame adds 0.0625 s, so 15 frames bring the state from 0.5 s to 1.4375 s.
    // The 16th reaches 1.5 s, one whole loop of 1 s after the first footstep.
    Frames(15);
    EXPECT_EQ(log().footsteps, 1);
    Frames(1);
    EXPECT_EQ(log().footsteps, 2);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
    auto& animator = Runner();
    animator.SetTrigger("Slide");
    // This frame takes the transition and enters the slide at its start; the clip itself moves on
    // from the next frame.
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Slide");
    Frames(1);  // the slide's first step reaches its event at 0 s, with its argument
    EXPECT_EQ(log().dust, std::vector<std::string>{"grass"});

    // Together with the frame before, that is four steps of 0.125 s, enough to play the slide to
    // its end and leave it.
    Frames(3);  // the clip's end: its last event, then the exit back to running
    EXPECT_EQ(log().slideEnds, 1);
    EXPECT_EQ(animator.currentStateName(), "Run");
    // Two more seconds of running would show a trigger that was still set, as it would start a
    // second slide and add to both event records.
    Frames(16);
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_EQ(log().slideEnds, 1);
    EXPECT_EQ(log().dust.size(), 1u);
}

TEST_F(AnimatorTest, AStateLeftBeforeItsClipEndsStillSendsItsAlwaysEventsOnce) {
    auto& animator = Runner();
    animator.SetTrigger("Slide");
    Frames(2);  // a quarter of a second into the slide
    animator.SetTrigger("Fall");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Fall");
    EXPECT_EQ(log().slideEnds, 1) << "the end of the slide comes as it is cut";
    EXPECT_EQ(log().dust.size(), 1u) << "an ordinary event that was already sent is not repeated";
    Frames(12);
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_EQ(log().slideEnds, 1);

    // Cut by its own trigger, the slide ends and starts again; a rebind is no cut.
    animator.SetTrigger("Slide");
    Frames(2);
    animator.SetTrigger("Slide");
    Frames(1);
    EXPECT_EQ(log().slideEnds, 2);
    animator.Rebind();
    Frames(8);
    EXPECT_EQ(log().slideEnds, 2);
}

TEST_F(AnimatorTest, TriggerSetWhileDisabledWaitsForTheAnimator) {
    auto& animator = Runner();
    animator.SetEnabled(false);
    animator.SetTrigger(Animator::StringToHash("Slide"));
    // A full second goes by, twice the time to the first footstep, yet the state's time stays at
    // 0. The trigger is stored but not acted on until the animator is enabled.
    Frames(8);
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_DOUBLE_EQ(animator.currentStateTime(), 0.0);
    EXPECT_EQ(log().footsteps, 0);
    animator.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Slide");
}

TEST_F(AnimatorTest, BoolConditionsMoveBetweenStatesByNameAndById) {
    auto& animator = Runner();
    animator.SetBool("Jump", true);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    // Several frames pass with the bool still true, so a state that slipped back to running after
    // one frame would be caught.
    Frames(4);
    EXPECT_EQ(animator.currentStateName(), "Jump");  // a bool holds; it isn't used up
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Jump")));

    // Set by name above and cleared by hash here: both forms must reach the same parameter, or the
    // jump would not end.
    animator.SetBool(Animator::StringToHash("Jump"), false);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run");
}

// When several transitions hold at once, those from any state come before the state's own, and
// among either the first in the file wins.
TEST_F(AnimatorTest, TransitionsFromAnyStateComeFirstThenFileOrderDecides) {
    auto& animator = Runner();
    animator.SetBool("Jump", true);
    Frames(1);
    ASSERT_EQ(animator.currentStateName(), "Jump");

    animator.SetBool("Jump", false);  // Jump's own way back to Run holds
    animator.SetTrigger("Fall");
    animator.SetTrigger("Slide");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Slide");
}

TEST_F(AnimatorTest, RebindAndReactivationRestoreDefaultsAndTheDefaultState) {
    // Three ways to start over that must have the same result. The table gives each a name for the
    // failure trace, and each pass of the loop gets a fresh runner.
    const std::pair<const char*, std::function<void(Animator&)>> resets[] = {
        {"Rebind", [](Animator& animator) { animator.Rebind(); }},
        {"ObjectReactivated",
         [](Animator& animator) {
             animator.gameObject().SetActive(false);
             animator.gameObject().SetActive(true);
         }},
        {"ParentReactivated",
         [](Animator& animator) {
             // The runner itself is not switched off here; it goes inactive through its parent,
             // which must reset it just the same.
             auto& parent = GameObject::Create("Parent");
             animator.transform().SetParent(&parent.transform());
             parent.SetActive(false);
             parent.SetActive(true);
         }},
    };
    for (const auto& [name, reset] : resets) {
        SCOPED_TRACE(name);
        auto& animator = Runner();
        // These defaults come from the controller. They differ from false and zero, so a reset
        // that merely cleared the values would fail the checks below.
        EXPECT_TRUE(animator.GetBool("Injured"));
        EXPECT_EQ(animator.GetInteger("VictoryValue"), 2);
        EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.25f);

        // Moves the parameters away from their defaults and the state away from running, so that
        // anything the reset leaves out shows.
        animator.SetBool("Injured", false);
        animator.SetInteger("VictoryValue", 3);
        animator.SetFloat("Offset", 0.9f);
        animator.SetBool("Jump", true);
        Frames(3);
        ASSERT_EQ(animator.currentStateName(), "Jump");
        // Set after the last frame so that it is still waiting when the reset comes.
        animator.SetTrigger("Slide");

        reset(animator);
        // No frame runs between the reset and these checks: values, state and state time must be
        // back at once.
        EXPECT_TRUE(animator.GetBool("Injured"));
        EXPECT_FALSE(animator.GetBool("Jump"));
        EXPECT_EQ(animator.GetInteger("VictoryValue"), 2);
        EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.25f);
        EXPECT_EQ(animator.currentStateName(), "Run");
        EXPECT_DOUBLE_EQ(animator.currentStateTime(), 0.0);
        Frames(1);
        EXPECT_EQ(animator.currentStateName(), "Run");  // the pending trigger went with the rebind
    }
}

TEST_F(AnimatorTest, DisablingTheAnimatorAloneKeepsItsState) {
    auto& animator = Runner();
    animator.SetBool("Jump", true);
    animator.SetInteger("VictoryValue", 3);
    Frames(2);
    // Switching the component off and on differs from switching its object: the jump and the
    // changed integer survive, where reactivating the object would restore the defaults.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    EXPECT_EQ(animator.GetInteger("VictoryValue"), 3);
}

TEST_F(AnimatorTest, EventsReachEveryReceiverOnTheObjectAndNothingElse) {
    // The loaded model brings its own animator, so the test just adds receivers to it.
    auto& model = Object::Instantiate(*Resources::Load<GameObject>("Models/Runner"));
    auto& first = model.AddComponent<EventLog>();
    auto& second = model.AddComponent<EventLog>();
    second.SetEnabled(false);  // disabled receivers still hear their events
    auto& bystander = GameObject::Create("Bystander").AddComponent<EventLog>();
    // Capturing starts after the setup, so the empty log at the end speaks for the event delivery
    // alone.
    LogCapture logs;
    // Four frames of 0.125 s reach the footstep at 0.5 s.
    Frames(4);
    EXPECT_EQ(first.footsteps, 1);
    EXPECT_EQ(second.footsteps, 1);
    EXPECT_EQ(bystander.footsteps, 0);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsAndChangesNothing) {
    auto& animator = Runner();
    LogCapture logs;
    animator.SetTrigger("Jump");  // a bool, not a trigger
    animator.SetInteger("Speed", 3);
    EXPECT_TRUE(logs.Contains("no Trigger parameter \"Jump\"", LogLevel::Warning));
    EXPECT_TRUE(logs.Contains("no Int parameter \"Speed\"", LogLevel::Warning));
    EXPECT_FALSE(animator.GetBool("Jump"));
    // A frame has to run before the state is checked, since transitions are taken during frames.
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run");
}

TEST_F(AnimatorTest, BrokenControllerEntriesAreNamedAndLeftOut) {
    LogCapture logs;
    auto* controller = Resources::Load<AnimatorController>("Controllers/Broken");
    ASSERT_NE(controller, nullptr);
    for (const char* place :
         {"Broken.json: /parameters/1/type", "Broken.json: /states/1/length",
          "Broken.json: /transitions/0/to: no state \"Sprint\"", "Broken.json: /states/2/events/0/always",
          "Broken.json: /transitions/1/conditions/0/mode"}) {
        EXPECT_TRUE(logs.Contains(place, LogLevel::Error)) << place;
    }
    EXPECT_EQ(controller->parameters().size(), 1u);
    ASSERT_EQ(controller->states().size(), 2u);
    EXPECT_TRUE(controller->states()[1].events.empty());
    ASSERT_EQ(controller->transitions().size(), 1u);

    auto& animator = GameObject::Create("Kicker").AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetTrigger("Start");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Kick");
}

}  // namespace
}  // namespace engine
