/*
 * Drives the ball and character showrooms by pressing their buttons and checks the result on three
 * sides: the button captions and states, the unlock flags in the store, and the skin the player
 * wears. A locked slot is unlocked by a watched video, or by a submitted rating. Tests that need a
 * video first wait kAdsReady seconds, then open the room, move to a slot and press its action
 * button.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"
#include "ProgressionTestWorld.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Menus/MenuSkinBalls.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "UI/TextLabel.h"

namespace {

constexpr const char* kBalls = "Canvas/MenuSkinBalls";

// The game scene's showrooms: six ball slots SKIN0 to SKIN5, three characters Classic, Red, Gold.
class Showrooms : public ProgressionTestWorld {
protected:
    static DataManager& store() { return *OVBehaviour::DATAMANAGER; }
    static Ball& ball() { return *OVBehaviour::PLAYER->ball; }
    void OpenBalls() {
        Click("Canvas/MenuHome/bSkinBalls");
        Frames(2);
    }
    std::string Action(const char* room = kBalls) {
        return Find(std::string(room) + "/bUnlock/tLabel")->GetComponent<engine::TextLabel>()->text();
    }
    bool Usable(const std::string& button) {
        return Find(std::string(kBalls) + "/" + button)->GetComponent<engine::Button>()->interactable();
    }
    // The next slot, once the camera has slid there.
    void Next(const char* room = kBalls) {
        Click(std::string(room) + "/bNext");
        Seconds(0.3);
    }
    // Gives the index of the first skin in the ball's list that equals the current one, or -1 when
    // none does, so a ball with an unlisted skin fails the comparisons below instead of passing as
    // slot 0.
    static int Worn() {
        for (size_t i = 0; i < ball().ballsSkin.size(); ++i) {
            if (ball().ballsSkin[i] == ball().currentSkin) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(Showrooms, TheFirstOpeningShowsTheFreeSlotEquipped) {
    OpenBalls();
    EXPECT_EQ(Action(), "EQUIPPED");
    EXPECT_TRUE(store().GetSkinBallUnlock("SKIN0"));
    EXPECT_FALSE(Usable("bPrevious"));
    EXPECT_TRUE(Usable("bNext"));
    EXPECT_TRUE(Active("SceneSkinBalls"));
    EXPECT_TRUE(Traced("camera CamSkinBalls"));
}

TEST_F(Showrooms, MovingToALockedSlotSlidesTheCameraThenOffersTheVideo) {
    OpenBalls();
    const float from = Find("SceneSkinBalls/CamTransform")->transform().position().x;
    Click(std::string(kBalls) + "/bNext");
    Frames(3);
    EXPECT_FALSE(Active(std::string(kBalls) + "/bUnlock")) << "hidden while the camera slides";
    EXPECT_FALSE(Usable("bNext") || Usable("bPrevious"));
    Seconds(0.3);
    EXPECT_NEAR(Find("SceneSkinBalls/CamTransform")->transform().position().x,
                Find("SceneSkinBalls/Slot1")->transform().position().x, 1e-4f);
    EXPECT_GT(Find("SceneSkinBalls/CamTransform")->transform().position().x, from);
    EXPECT_EQ(Action(), "UNLOCK");
    EXPECT_TRUE(Active(std::string(kBalls) + "/bUnlock/AdIcon"));
    // Slot 1 is showing, so four moves lead through 2, 3 and 4 to slot 5, the last of six.
    for (int i = 2; i < 6; ++i) Next();
    EXPECT_FALSE(Usable("bNext")) << "the last slot";
}

TEST_F(Showrooms, AWatchedVideoUnlocksAndEquipsTheSlotAndTheBallWearsIt) {
    for (const VideoAnswer& c : kVideoAnswers) {
        SCOPED_TRACE(c.name);
        Restart(false);
        ClearTrace();
        Seconds(kAdsReady);
        OpenBalls();
        Next();
        EXPECT_TRUE(Usable("bUnlock")) << "a video is ready";
        AnswerVideos(c);
        Click(std::string(kBalls) + "/bUnlock");
        Settle();
        EXPECT_EQ(store().GetSkinBallUnlock("SKIN1"), c.watched);
        EXPECT_EQ(Action(), c.watched ? "EQUIPPED" : "UNLOCK");
        EXPECT_EQ(Worn(), c.watched ? 1 : 0);
        // indexSkinBalls() is a behaviour number, not the slot number: slot 1 must give
        // Ball::kSkinPig, and an unwatched video leaves it at 0.
        EXPECT_EQ(ball().indexSkinBalls(), c.watched ? Ball::kSkinPig : 0) << "the pig skin's behaviour";
        EXPECT_EQ(Traced("skin equip ball 1"), c.watched);
    }
}

TEST_F(Showrooms, SelectEquipsAnUnlockedSlotAtOnceAndTheNextLevelKeepsIt) {
    // The flag is set before the room opens, so slot 2 offers SELECT rather than UNLOCK and needs
    // no video.
    store().SetSkinBallUnlock("SKIN2");
    Seconds(kAdsReady);
    OpenBalls();
    Next();
    Next();
    EXPECT_EQ(Action(), "SELECT");
    Click(std::string(kBalls) + "/bUnlock");
    EXPECT_EQ(Action(), "EQUIPPED");
    EXPECT_EQ(Worn(), 2);
    EXPECT_EQ(ball().indexSkinBalls(), Ball::kSkinBomb);
    Click(std::string(kBalls) + "/bBack");
    EXPECT_TRUE(Active("Canvas/MenuHome"));
    EXPECT_FALSE(Active("SceneSkinBalls"));
    WinALevel();
    Game::Home();
    Frames(1);
    EXPECT_EQ(Worn(), 2) << "the ball keeps its skin into the next level";
}

TEST_F(Showrooms, WithoutAReadyVideoTheActionButtonCannotBePressed) {
    // Set before the room opens so that every load fails and no video becomes ready.
    engine::AdMediationSdk::settings().loadFailureRate = 1.0f;
    OpenBalls();
    Next();
    EXPECT_FALSE(Usable("bUnlock"));
}

TEST_F(Showrooms, ThePlayerShowroomPutsTheEquippedCharacterOnThePlayer) {
    Seconds(kAdsReady);
    Click("Canvas/MenuHome/bSkinPlayer");
    Frames(2);
    constexpr const char* kPlayers = "Canvas/MenuSkinPlayer";
    EXPECT_EQ(Action(kPlayers), "EQUIPPED");
    Next(kPlayers);
    // No answer is set with AnswerVideos here, so the test relies on the default one counting as
    // watched.
    Click(std::string(kPlayers) + "/bUnlock");
    Settle();
    EXPECT_TRUE(store().GetSkinPlayerUnlock("Red"));
    EXPECT_EQ(OVBehaviour::PLAYER->character->label, "Red");
    EXPECT_TRUE(Traced("skin equip player 1"));
}

// A submitted rating unlocks one of the locked ball skins after the free one.
TEST_F(Showrooms, ASubmittedRatingUnlocksARandomLockedBallSkin) {
    struct Case {
        const char* name;
        std::set<int> unlockedBefore;
        // Slots the ball may wear afterwards. With slots 0 to 2 unlocked the pick is 3, 4 or 5 and
        // the count goes from 3 to 4. With nothing left to pick it falls back to slot 1 and the
        // count stays at 6. Slot 0 is not picked even when it alone is locked, so that case stays
        // at 5.
        std::set<int> candidates;
        int unlockedAfter;
    };
    for (const Case& c :
         {Case{"three locked", {0, 1, 2}, {3, 4, 5}, 4}, Case{"none locked", {0, 1, 2, 3, 4, 5}, {1}, 6},
          Case{"only the free one locked", {1, 2, 3, 4, 5}, {1}, 5}}) {
        SCOPED_TRACE(c.name);
        Restart(false);
        for (int i : c.unlockedBefore) store().SetSkinBallUnlock("SKIN" + std::to_string(i));
        // Invokes the popup's completion event directly; true stands for a submitted rating, false
        // for a closed popup.
        game().ratePopup->onComplete.Invoke(true);
        Frames(1);
        EXPECT_TRUE(c.candidates.contains(Worn())) << Worn();
        EXPECT_TRUE(store().GetSkinBallUnlock("SKIN" + std::to_string(Worn())));
        int unlocked = 0;
        for (int i = 0; i < 6; ++i) unlocked += store().GetSkinBallUnlock("SKIN" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(unlocked, c.unlockedAfter);
    }
    Restart(false);
    game().ratePopup->onComplete.Invoke(false);
    EXPECT_EQ(Worn(), 0) << "closing the popup gives nothing";
}

}  // namespace
