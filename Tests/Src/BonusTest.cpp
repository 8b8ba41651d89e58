/*
 * Follows the power-ups from grant to expiry, along with the offer on the home screen and the pet
 * that one of them brings out. What links the tests is a power-up's persistence, the number of
 * levels it still has to run, or -1 for a permanent grant. Starting a level switches granted
 * power-ups on or spent ones off, and ending it takes one level away, while a permanent grant is
 * also stored in the preferences under BONUS and its key. Most tests set this up directly through
 * the module, and the last fixture clicks through the game's own screens with adverts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Animation/Animator.h"
#include "Effects/ParticleSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Src/Packages/UIBonus/Scripts/Bonus.h"
#include "Src/Packages/UIBonus/Scripts/BonusButton.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "Src/Packages/UIBonus/Scripts/ExcludeBonus.h"
#include "Src/Packages/UIBonus/Scripts/Reward/BMReward.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Src/Scripts/Opponent.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Wolf.h"
#include "Tests/Src/MatchTestWorld.h"
#include "Tests/Src/ProgressionTestWorld.h"
#include "UI/Button.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using States = Game::States;

class Bonuses : public MatchTestWorld {
protected:
    // Skips empty entries and throws on an unknown key, so a mistyped key fails the test with its
    // name and never hands back a null reference.
    static Bonus& Find(const std::string& key) {
        for (auto& bonus : BonusModule::Instance()->bonuses) {
            if (bonus && bonus->key == key) return *bonus;
        }
        throw std::runtime_error("no power-up " + key);
    }
    static bool OfferShown() { return game().menuHome->bonusMenuReward->gameObject().activeSelf(); }
    static bool PlayShown() { return game().menuHome->bPlay->gameObject().activeSelf(); }
    // Back home on the next level, as after a won one.
    void NextLevelHome() {
        // Each change of state gets a frame of its own, so that the win has been handled before
        // Home begins.
        Game::Win();
        Frames(1);
        Game::Home();
        Frames(1);
    }
};

// Each power-up's effect, switched on, then off while it still has levels to run, then off for good.
TEST_F(Bonuses, EachPowerUpSwitchesItsEffectAndTheFlagsOnesStayWhileTheyHaveLevelsLeft) {
    struct Case {
        const char* key;
        std::function<bool()> on;
        // True for the power-ups held as a flag on the player, which Deactivate leaves on while
        // persistence is not used up. The others go off at once.
        bool staysWhileActive;
    };
    // An effect that is not set counts as not shown, so the check fails cleanly where it would
    // otherwise dereference null.
    const auto shown = [](const engine::Ref<engine::ParticleSystem>& effect) {
        return effect && effect->gameObject().activeSelf();
    };
    const Case cases[] = {
        {"Electric", [] { return player().IsElectric(); }, true},
        {"Giant", [] { return player().IsGiant(); }, true},
        {"Ice", [] { return player().IsIce(); }, true},
        {"Shield", [] { return player().IsShield(); }, true},
        {"Fast", [&] { return player().maxSpeed == 12.0f && shown(player().character->speedParticle); },
         false},
        {"Love", [&] { return ball().love && shown(ball().HeartStream); }, false},
        {"Doggo", [] { return player().wolf->gameObject().activeSelf(); }, false},
    };
    for (const auto& c : cases) {
        Bonus& bonus = Find(c.key);
        // Set by hand, so only Activate and Deactivate are at work here and not the module's
        // counting. With 2 levels left a flag survives Deactivate; with 0 the same call clears it.
        bonus.persistence = 2;
        bonus.Activate();
        EXPECT_TRUE(c.on()) << c.key;
        bonus.Deactivate();
        EXPECT_EQ(c.on(), c.staysWhileActive) << c.key << " with levels left";
        bonus.persistence = 0;
        bonus.Deactivate();
        EXPECT_FALSE(c.on()) << c.key << " run out";
    }
    EXPECT_EQ(player().maxSpeed, 7.0f) << "the speed goes back to 7 whatever the player started with";
    Find("Bear").Activate();
    Find("Hotdog").Deactivate();  // they only log
}

TEST_F(Bonuses, AGrantRunsForItsLevelsAndIsSwitchedOffAtTheFirstStartAfter) {
    // Two levels: the win takes it to 1 and the loss to 0, so a lost level counts like a won one.
    // It still runs during the level that uses up the last one and goes off only at the third
    // start.
    BonusModule::UnlockBonus("Giant", 2);
    EXPECT_FALSE(player().IsGiant()) << "it comes on when the next level starts";
    StartPlaying();
    EXPECT_TRUE(player().IsGiant() && Traced("bonus on Giant"));
    Game::Win();
    Frames(1);
    EXPECT_TRUE(Traced("bonus left Giant 1"));
    Game::Home();
    Frames(1);
    // Drops the lines of the first start, so the camera check below sees the second start alone.
    ClearTrace();
    StartPlaying();
    EXPECT_TRUE(player().IsGiant());
    EXPECT_FALSE(Traced("camera CamInit cm1")) << "no shrink and regrow between two levels";
    game().state(States::Lose);
    Frames(1);
    EXPECT_EQ(Find("Giant").persistence, 0);
    Game::Home();
    Frames(1);
    StartPlaying();
    EXPECT_FALSE(player().IsGiant());
    EXPECT_TRUE(Traced("bonus off Giant"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BONUSGiant", 0), 0) << "a limited grant is not stored";
}

TEST_F(Bonuses, ALevelExcludingEveryKeyGetsNoneYetCountsThemDown) {
    // The exclusion belongs to the map's own object, so it concerns this level only.
    auto& exclusion = game().map->gameObject().AddComponent<ExcludeBonus>();
    for (const auto& bonus : BonusModule::Instance()->bonuses) exclusion.bonuses.push_back(bonus->key);
    BonusModule::UnlockBonus("Fast", 2);
    BonusModule::UnlockBonus("Electric", 1);
    // Comes after the exclusion and the grants so that it works from both. An excluded key is then
    // in neither list, although its persistence is above 0.
    BonusModule::Reset();
    EXPECT_TRUE(BonusModule::GetInactiveBonuses().empty() && BonusModule::GetActiveBonuses().empty());
    EXPECT_FALSE(BonusModule::IsBonusActive("Fast")) << "excluded from this level";
    player().IsElectric(true);  // Electric stayed on from the level before
    StartPlaying();
    EXPECT_NE(player().maxSpeed, 12.0f);
    EXPECT_TRUE(player().IsElectric())
        << "a flag power-up with levels left stays on in a level that excludes it";
    Game::Win();
    Frames(1);
    // Neither was switched on by this level, yet the win takes Fast from 2 to 1 and Electric from
    // 1 to 0.
    EXPECT_EQ(Find("Fast").persistence, 1);
    EXPECT_EQ(Find("Electric").persistence, 0);
}

// The offer and the Play button exclude each other: each check that finds one shown expects the
// other hidden.
TEST_F(Bonuses, TheOfferNeverStaysOnTheFirstLevelAndOffersOnlyInactivePowerUps) {
    EXPECT_EQ(OVBehaviour::DATAMANAGER->GetLevel(), 1);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(PlayShown());
    NextLevelHome();
    // This reference serves for the whole test; the buttons behind it are refilled by each
    // Display, so they are read again after each one.
    BMReward& offer = *game().menuHome->bonusMenuReward;
    ASSERT_TRUE(OfferShown()) << "level 2";
    EXPECT_FALSE(PlayShown());
    ASSERT_EQ(offer.bonusBtn().size(), 2u);
    EXPECT_NE(offer.bonusBtn()[0]->data(), offer.bonusBtn()[1]->data());
    EXPECT_TRUE(
        Traced("bonus offer " + offer.bonusBtn()[0]->data()->key + " " + offer.bonusBtn()[1]->data()->key));
    // The offer is drawn up when displayed, so a change to the exclusions or to a persistence
    // shows only after hiding and displaying it again.
    const auto showAgain = [&] {
        offer.Hide();
        Frames(1);
        offer.Display();
        Frames(1);
    };
    // A level that leaves only one power-up: one button, the second pass adds nothing.
    auto& exclusion = game().map->gameObject().AddComponent<ExcludeBonus>();
    for (auto& bonus : BonusModule::Instance()->bonuses) {
        if (bonus->key != "Bear") exclusion.bonuses.push_back(bonus->key);
    }
    showAgain();
    ASSERT_EQ(offer.bonusBtn().size(), 1u);
    EXPECT_EQ(offer.bonusBtn()[0]->data()->key, "Bear");
    // That one active: no offer, Play is back.
    Find("Bear").persistence = 2;
    // A persistence above 0 is enough for a power-up to count as active here; Activate is never
    // called on it.
    showAgain();
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(PlayShown());
    // None left to offer at all.
    exclusion.bonuses.push_back("Bear");
    showAgain();
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(PlayShown());
}

TEST_F(Bonuses, APermanentGrantIsStoredAndActiveFromTheFirstStart) {
    // The constant is the -1 that is checked below in the preferences, and again in the
    // persistence of the new module.
    BonusModule::UnlockBonus("Shield", BonusModule::FULLY_UNLOCK);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BONUSShield", 0), -1);
    // A module made afresh, as after a restart, reads it back.
    BonusModule::Instance()->gameObject().SetActive(false);
    // Destroyed at once and not at the end of the frame, because Instance() must be empty before a
    // second module takes its place.
    engine::Object::DestroyImmediate(BonusModule::Instance());
    ASSERT_EQ(BonusModule::Instance(), nullptr);
    auto& again = GameObject::Create("Modules");
    // Kept inactive until its list is filled: the module reads the stored grants when it wakes,
    // and would find no power-up to give them to if it woke at AddComponent.
    again.SetActive(false);
    auto& module = again.AddComponent<BonusModule>();
    module.bonuses.emplace_back(
        engine::Resources::Load<GameObject>("Prefabs/Bonus/Shield")->GetComponent<Bonus>());
    again.SetActive(true);
    ASSERT_EQ(BonusModule::Instance(), &module);
    EXPECT_EQ(module.bonuses[0]->persistence, -1);
    StartPlaying();
    EXPECT_TRUE(player().IsShield());
    EXPECT_EQ(player().Life(), 10);
}

// The pet in a level: the dog power-up brings it out beside the player.
class Pet : public MatchTestWorld {
protected:
    // The grant must come before the start, since a power-up is switched on as a level begins.
    Pet() {
        BonusModule::UnlockBonus("Doggo", 2);
        StartPlaying();
    }
    static Wolf& wolf() { return *player().wolf; }
    // Places an opponent relative to the player but always at ground height, as a child of the map
    // so that it belongs to the level.
    static Opponent& MakeOpponent(const Vector3& fromPlayer) {
        auto* original = engine::Resources::Load<GameObject>("Prefabs/Opponent");
        auto at = player().transform().position() + fromPlayer;
        at.y = 0.0f;
        return *engine::Object::Instantiate(*original, at, engine::Quaternion::identity(),
                                            &game().map->transform())
                    .GetComponent<Opponent>();
    }
};

TEST_F(Pet, ThePetGoesForTheOpponentNearestThePlayerBitesItAndPauses) {
    ASSERT_TRUE(wolf().gameObject().activeInHierarchy());
    Seconds(1.5);  // the pet's last contact counts as at 1 s: it starts its hunt after that
    // The farther one is made first, so taking the first found would fail. From the player they
    // stand about 25.2 m and 22.2 m away.
    auto& farther = MakeOpponent({3.0f, 0, 25});
    auto& nearer = MakeOpponent({-3.0f, 0, 22});
    Frames(2);
    EXPECT_EQ(wolf().target(), &nearer.transform());
    EXPECT_TRUE(wolf().GetComponentInChildren<engine::Animator>()->GetBool("Attack"));
    ASSERT_TRUE(FramesUntil([&] { return Traced("pet bite Opponent"); }, 300));
    EXPECT_FALSE(nearer.enabled()) << "bitten: knocked down";
    EXPECT_TRUE(Traced("opponent fall Opponent"));
    Frames(1);
    EXPECT_EQ(wolf().target(), nullptr) << "half a second's pause, though one stands in the box";
    EXPECT_FALSE(wolf().GetComponentInChildren<engine::Animator>()->GetBool("Attack"));
    // A tenth of a second past the pause the hunt resumes. The bitten opponent is disabled, so the
    // farther one is the target left.
    Seconds(Wolf::kBitePause + 0.1);
    EXPECT_EQ(wolf().target(), &farther.transform());
}

TEST_F(Pet, WithNobodyAheadThePetKeepsToItsAnchor) {
    Seconds(2);
    const auto anchor = player().character->posWolf->position();
    EXPECT_EQ(wolf().target(), nullptr);
    // The pet follows its anchor loosely, so the check allows 1.5 m and does not ask for the exact
    // place.
    EXPECT_LT((wolf().transform().position() - anchor).magnitude(), 1.5f);
}

}  // namespace

namespace {

// The offer in the game as it ships, with adverts that load at once and are watched.
class BonusOffer : public ProgressionTestWorld {
protected:
    BonusOffer() {
        // Without the hot dog the test world grants for good: the offer shows from level 2 on.
        BonusModule::UnlockBonus("Hotdog", 0);
        // The stored key goes too, so that a restart cannot read a permanent grant back from it.
        engine::PlayerPrefs::DeleteKey("BONUSHotdog");
    }
    // Looks the power-up up afresh on each call, which matters after Restart has rebuilt the
    // module. An unknown key gives null.
    static Bonus* Granted(const std::string& key) {
        for (auto& bonus : BonusModule::Instance()->bonuses) {
            if (bonus && bonus->key == key) return bonus.get();
        }
        return nullptr;
    }
};

TEST_F(BonusOffer, AWatchedVideoGrantsTwoLevelsAndAPermanentGrantOutlastsTheRun) {
    WinALevel();
    Game::Home();
    Seconds(kAdsReady);
    ASSERT_TRUE(Active("Canvas/MenuHome/Bonus")) << "level 2";
    EXPECT_FALSE(Active("Canvas/MenuHome/bPlay"));
    // A copy of the key, as it is still needed after the restart, when the button it came from no
    // longer exists.
    const auto offered = game().menuHome->bonusMenuReward->bonusBtn().front()->data()->key;
    Click("Canvas/MenuHome/Bonus/Content/BonusButton/Activate");
    Settle();
    EXPECT_EQ(Granted(offered)->persistence, 2);
    EXPECT_TRUE(Active("Canvas/MenuHome/bPlay")) << "no thanks has faded into Play";
    EXPECT_FALSE(Active("Canvas/MenuHome/Bonus/bNoThanks"));
    EXPECT_FALSE(Traced("bonus on " + offered)) << "it comes on with the next level";
    Click("Canvas/MenuHome/bPlay");
    Settle();
    ASSERT_EQ(state(), Game::States::Playing);
    EXPECT_TRUE(Traced("bonus on " + offered));
    Game::Win();
    Frames(1);
    EXPECT_TRUE(Traced("bonus left " + offered + " 1"));

    BonusModule::UnlockBonus("Shield", BonusModule::FULLY_UNLOCK);
    Frames(1);
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BONUSShield", 0), -1);
    EXPECT_EQ(Granted("Shield")->persistence, -1);
    // The offer is drawn by chance. Had it been Shield, the permanent grant would now cover it, so
    // Electric is checked in its place.
    EXPECT_EQ(Granted(offered == "Shield" ? "Electric" : offered)->persistence, 0)
        << "a limited grant is lost";
}

}  // namespace
