/*
 * Checks that animation clips hand control back to the game through their events, even when
 * another trigger cuts them short, and that the skin list stops at its ends. The clip tests start
 * a level, set off a clip on the player's animator, and let time run to see whether the game state
 * has been restored. The skin test needs no level and builds its own small model.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Engine/Objects/Time.h"
#include "MatchTestWorld.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Player/SkinPlayer.h"
#include "Tests/Platform/TestWorld.h"

namespace {

class CharacterHooks : public MatchTestWorld {};

TEST_F(CharacterHooks, TheFinalShotClipSlowsTheGameThenClosesThePanelAndRestoresTime) {
    StartPlaying();
    auto& panel = menu().SuperShotUI->gameObject();
    player().Anim->SetTrigger("FinalShoot");
    Seconds(1.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Opened by hand before the slowdown, so that the clip's closing event has an open panel to
    // close.
    panel.SetActive(true);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // The physics step shrinks with the time scale, so both have to be restored together.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.002f);
    EXPECT_TRUE(panel.activeSelf());
    Seconds(2.5);  // a quarter of a second of the clip, at a tenth of the speed
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());
}

// A clip that hands control back with an event: how the game starts it and whether it has
// handed control back.
struct HandingBackClip {
    std::string name;
    std::function<void(Player&)> begin;
    std::function<bool(const Player&)> ended;
};

class ClipEnd : public CharacterHooks, public ::testing::WithParamInterface<HandingBackClip> {
protected:
    // Every trigger that takes the player's controller from any state, so every one that can cut
    // the clip, now or in later content.
    static std::vector<std::string> CuttingTriggers() {
        const auto& controller = *player().Anim->controller();
        std::vector<std::string> names;
        for (const auto& transition : controller.transitions()) {
            // A transition with a source state can leave only that state; those without one apply
            // from anywhere.
            if (transition.from) continue;
            for (const auto& condition : transition.conditions) {
                const auto& parameter = controller.parameters()[condition.parameter];
                // Conditions refer to parameters by index. Only triggers are kept, as they are
                // what the test fires; one used by several transitions is listed, and tried, more
                // than once.
                if (parameter.type == engine::AnimatorController::ParameterType::Trigger)
                    names.push_back(parameter.name);
            }
        }
        return names;
    }
};

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipEnd,
    ::testing::Values(HandingBackClip{"Stumble", [](Player& p) { p.ChangeLife(-1); },
                                      [](const Player& p) { return p.CanMove; }},
                      HandingBackClip{"Slide", [](Player& p) { p.IsTackling(true); },
                                      [](const Player& p) { return !p.IsTackling(); }},
                      // The red card's blast gives the ability buttons back.
                      HandingBackClip{"RedCard", [](Player& p) { p.ActivateAbility(AbilityState::RedCard); },
                                      [](const Player& p) {
                                          const auto& shoot = *p.GAME->menuGame->abilityButtons[0];
                                          return shoot.BAbility()->interactable();
                                      }}),
    engine::testing::CaseName{});

TEST_P(ClipEnd, ItsEventComesWhateverTriggerCutsTheClip) {
    StartPlaying();
    player().SetEnabled(false);  // running in place: no prop of the level is ever met
    const auto triggers = CuttingTriggers();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GE(triggers.size(), 10u);
    for (const auto& trigger : triggers) {
        SCOPED_TRACE("cut by " + trigger);
        // Puts the player back to a running start, so that one trigger's outcome does not carry
        // over to the next.
        player().StartGame();
        Frames(2);
        GetParam().begin(player());
        Seconds(0.3);
        // The row's name must therefore be the animator's state name. Together with the next line
        // this proves that the clip is playing and has not yet handed back; otherwise the cut
        // would show nothing.
        ASSERT_EQ(player().Anim->currentStateName(), GetParam().name);
        ASSERT_FALSE(GetParam().ended(player()));
        player().Anim->SetTrigger(trigger);
        Seconds(1.0);
        EXPECT_TRUE(GetParam().ended(player()));
    }
}

TEST_F(CharacterHooks, SkinPlayerStepsThroughItsBodiesWithinTheList) {
    auto& model = engine::GameObject::Create("Model");
    std::vector<engine::GameObject*> bodies;
    for (const char* name : {"Body0", "Body1", "Body2"}) {
        bodies.push_back(&engine::GameObject::Create(name, &model.transform()));
        // The size is 1 only after the first body is added, so the model starts with Body0 alone
        // visible.
        bodies.back()->SetActive(bodies.size() == 1);
    }
    auto& skins = model.AddComponent<SkinPlayer>();
    for (auto* body : bodies) skins.skins.emplace_back(body);
    Frames(1);
    EXPECT_EQ(skins.CurrentIndex(), 0);
    // Stepping below 0 stays at 0, and three steps up from there stop at 2, the last index.
    // Neither end wraps round.
    skins.TestMoins();
    EXPECT_EQ(skins.CurrentIndex(), 0);
    skins.TestPlus();
    skins.TestPlus();
    skins.TestPlus();
    EXPECT_EQ(skins.CurrentIndex(), 2);
    EXPECT_TRUE(bodies[2]->activeSelf());
    EXPECT_FALSE(bodies[1]->activeSelf());
    skins.SelectSkin(1);
    EXPECT_TRUE(bodies[1]->activeSelf() && !bodies[2]->activeSelf());
}

}  // namespace
