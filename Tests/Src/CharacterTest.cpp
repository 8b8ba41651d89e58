#include <gtest/gtest.h>

#include "Animation/Animator.h"
#include "Engine/Objects/Time.h"
#include "MatchTestWorld.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Player/SkinPlayer.h"

namespace {

class CharacterHooks : public MatchTestWorld {};

TEST_F(CharacterHooks, TheFinalShotClipSlowsTheGameThenClosesThePanelAndRestoresTime) {
    StartPlaying();
    auto& panel = menu().SuperShotUI->gameObject();
    player().Anim->SetTrigger("FinalShoot");
    Seconds(1.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    panel.SetActive(true);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.002f);
    EXPECT_TRUE(panel.activeSelf());
    Seconds(2.5);  // a quarter of a second of the clip, at a tenth of the speed
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(CharacterHooks, SkinPlayerStepsThroughItsBodiesWithinTheList) {
    auto& model = engine::GameObject::Create("Model");
    std::vector<engine::GameObject*> bodies;
    for (const char* name : {"Body0", "Body1", "Body2"}) {
        bodies.push_back(&engine::GameObject::Create(name, &model.transform()));
        bodies.back()->SetActive(bodies.size() == 1);
    }
    auto& skins = model.AddComponent<SkinPlayer>();
    for (auto* body : bodies) skins.skins.emplace_back(body);
    Frames(1);
    EXPECT_EQ(skins.CurrentIndex(), 0);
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
