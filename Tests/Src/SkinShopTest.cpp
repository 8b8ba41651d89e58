/*
 * Tests the coin shop at two levels: SkinModule's unlock and selection state through direct calls,
 * and the shop screen through clicks on its buttons. Unlocking and selecting are separate steps:
 * buying only unlocks, while SetSkin and the video unlock do both. Cases that run in a loop call
 * Restart(false) first, and coins or skins are set up before the shop is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Store/PlayerPrefs.h"
#include "ProgressionTestWorld.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"
#include "Src/Packages/UISkin/Scripts/SkinModule.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"

namespace {

using engine::PlayerPrefs;

// The game scene's shop: White (free), Red 30, Pig 200, Bomb 300, Gold 500, Disco 800.
class SkinShop : public ProgressionTestWorld {
protected:
    void OpenShop() {
        Click("Canvas/MenuHome/bShop");
        Frames(1);
    }
    // Grid entries are named after the skin key, so Red is found at SkinShop/Grid/Red, with its
    // bBuy and iLock below it.
    static std::string ButtonOf(std::string_view key) { return "SkinShop/Grid/" + std::string(key); }
    engine::Button& Select(std::string_view key) {
        return *Find(ButtonOf(key))->GetComponent<engine::Button>();
    }
    bool Locked(std::string_view key) { return Active(ButtonOf(key) + "/iLock"); }
};

TEST_F(SkinShop, AFreshStoreHasOnlyTheFirstSkinUnlockedAndSelected) {
    EXPECT_TRUE(SkinModule::IsSkinUnlocked("White"));
    EXPECT_FALSE(SkinModule::IsSkinUnlocked("Red"));
    EXPECT_EQ(SkinModule::GetSkin()->key, "White");
    EXPECT_EQ(SkinModule::GetCurrentSkinKey(), "White") << "the first skin's object name";
    EXPECT_EQ(SkinModule::GetSkinUnlockedCount(), 1);
    EXPECT_EQ(SkinModule::GetFirstLockedSkin()->key, "Red");
    // The unlock flag is stored under SKIN plus the skin's key.
    PlayerPrefs::SetInt("SKINPig", 2);
    EXPECT_FALSE(SkinModule::IsSkinUnlocked("Pig")) << "only 1 counts as unlocked";

    SkinModule::SetSkin("Gold");
    EXPECT_TRUE(SkinModule::IsSkinUnlocked("Gold")) << "selecting a locked skin unlocks it";
    EXPECT_EQ(SkinModule::GetSkin()->key, "Gold");
}

TEST_F(SkinShop, TheGridHasTwoColumnsAndARowPerPair) {
    OpenShop();
    auto* grid = Find("SkinShop/Grid")->GetComponent<engine::RectTransform>();
    // Six skins in two columns make three rows of 355, so the height is 1065 and the grid sits
    // half of that, 532.5, below its anchor.
    EXPECT_EQ(grid->sizeDelta(), engine::Vector2(0.0f, 3 * 355.0f));
    EXPECT_EQ(grid->anchoredPosition().y, -3 * 355.0f / 2);
    const auto at = [&](const char* key) {
        return Find(ButtonOf(key))->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    EXPECT_LT(at("White").x, 0.0f);
    EXPECT_GT(at("Red").x, 0.0f);
    EXPECT_EQ(at("White").y, at("Red").y);
    // Y grows upwards, so Pig, the third skin, starts the second row under White.
    EXPECT_GT(at("Red").y, at("Pig").y);
    EXPECT_EQ(at("Pig").x, at("White").x);
}

TEST_F(SkinShop, BuyingNeedsTheWholePriceAndUnlocksWithoutSelecting) {
    struct Case {
        int coins;
        bool bought;
    };
    // Red costs 30, so the two cases lie on either side of the price: 29 coins are refused and
    // kept, 30 are spent down to 0.
    for (const Case& c : {Case{29, false}, Case{30, true}}) {
        SCOPED_TRACE(c.coins);
        Restart(false);
        CoinModule::AddCoins(c.coins);
        OpenShop();
        ClearTrace();
        Click(ButtonOf("Red") + "/bBuy");
        Frames(1);
        EXPECT_EQ(SkinModule::IsSkinUnlocked("Red"), c.bought);
        EXPECT_EQ(PlayerPrefs::GetInt("COINS"), c.bought ? 0 : c.coins);
        EXPECT_EQ(Traced(c.bought ? "skin buy Red 30" : "skin refused Red"), true);
        EXPECT_EQ(Active(ButtonOf("Red") + "/bBuy"), !c.bought);
        EXPECT_EQ(Locked("Red"), !c.bought);
        EXPECT_EQ(SkinModule::GetSkin()->key, "White") << "a purchase does not select";
    }
}

TEST_F(SkinShop, TheSelectedSkinShowsItsColourAndALockedOneCannotBePressed) {
    SkinModule::UnlockSkin("Red");
    SkinModule::SetSkin("Red");
    OpenShop();
    auto* marker = Find(ButtonOf("Red"))->GetComponent<engine::Image>();
    // The selected skin cannot be pressed again and locked Pig cannot be pressed at all, which
    // leaves White, unlocked but not selected.
    EXPECT_FALSE(Select("Red").interactable());
    EXPECT_NE(marker->color(), engine::Color::white());
    EXPECT_TRUE(Select("White").interactable());
    EXPECT_FALSE(Select("Pig").interactable());
    EXPECT_TRUE(Locked("Pig"));
}

TEST_F(SkinShop, TheRandomUnlockSelectsALockedSkinOnlyForAWatchedVideo) {
    for (const VideoAnswer& c : kVideoAnswers) {
        SCOPED_TRACE(c.name);
        Restart(false);
        Seconds(kAdsReady);
        OpenShop();
        AnswerVideos(c);
        Click("SkinShop/bUnlock");
        Settle();
        EXPECT_EQ(SkinModule::GetSkinUnlockedCount(), c.watched ? 2 : 1);
        // The pick is random, so the test asks only whether the selection left White, the skin a
        // fresh start selects.
        EXPECT_EQ(SkinModule::GetSkin()->key != "White", c.watched) << "the unlocked skin is selected";
    }
}

}  // namespace
