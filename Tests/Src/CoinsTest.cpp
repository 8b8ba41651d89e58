/*
 * Drives CoinModule through play, home, pause, quit and win, and compares its running total with
 * the integer stored under COINS. Coins gained in play raise the total in memory, and going home,
 * pausing or quitting writes them out. A change made outside play starts from the stored value
 * instead, so an uncommitted gain drops out of the total. The last test follows the same totals
 * into the animated label of the home menu.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/Objects/Transform.h"
#include "Engine/Store/PlayerPrefs.h"
#include "ProgressionTestWorld.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "UI/TextLabel.h"

namespace {

using engine::PlayerPrefs;
using States = Game::States;

class Coins : public ProgressionTestWorld {
protected:
    // What the store holds at the end of a frame: all that a run killed now would leave.
    static int Stored() { return PlayerPrefs::GetInt("COINS"); }
    // Coins committed outside play, as a start.
    void Bank(int coins) {
        // Commits only because the game is outside play; after Game::Play() the same call would
        // leave the coins in memory.
        CoinModule::AddCoins(coins);
        Frames(1);
    }
};

TEST_F(Coins, GainsInPlayWaitInMemoryAndHomeCommitsThem) {
    Bank(10);
    Game::Play();
    CoinModule::AddCoins(30);
    Frames(1);
    EXPECT_EQ(CoinModule::Total(), 40);
    EXPECT_EQ(CoinModule::Current(), 30);
    EXPECT_EQ(Stored(), 10) << "a run killed in play loses only this level's coins";
    EXPECT_EQ(LastTraced("coins"), "40");

    std::vector<std::pair<int, int>> seen;  // previous and total, as a display sees them
    CoinModule::AddListener([&] { seen.emplace_back(CoinModule::Previous(), CoinModule::Total()); });
    Game::Home();
    Frames(1);
    // The trip home gives one notification, in which Previous is still the stored 10 and Total is
    // 10 + 30 = 40. Previous has moved up to 40 by the checks below.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 40}}));
    EXPECT_EQ(Stored(), 40);
    EXPECT_EQ(CoinModule::Current(), 0);
    EXPECT_EQ(CoinModule::Previous(), 40);
}

TEST_F(Coins, PauseAndQuitCommitWhatPlayEarned) {
    Game::Play();
    CoinModule::AddCoins(20);
    world().SetPaused(true);
    EXPECT_EQ(Stored(), 20);
    // Added after the pause has committed 20, so these 5 stay in memory until the quit brings the
    // store to 25.
    CoinModule::AddCoins(5);
    world().SetPaused(false);
    EXPECT_EQ(Stored(), 20) << "resuming commits nothing";

    Restart();  // the previous run quits
    EXPECT_EQ(CoinModule::Total(), 25);
    EXPECT_EQ(Stored(), 25);
}

TEST_F(Coins, AChangeOutsidePlayIsStoredAtOnceFromTheStoredValue) {
    Bank(100);
    Game::Play();
    CoinModule::AddCoins(40);  // never committed
    Game::Win();               // the win screen pays the level's coins
    Frames(1);
    // 100 stored plus 50 from the win; building on the total in memory would give 190.
    EXPECT_EQ(CoinModule::Total(), 150);
    EXPECT_EQ(Stored(), 150);
    EXPECT_EQ(LastTraced("coins"), "150");
}

TEST_F(Coins, SpendingNeedsTheWholePriceAndTheTotalNeverGoesBelowZero) {
    Bank(100);
    EXPECT_FALSE(CoinModule::TryRemoveCoin(101));
    EXPECT_EQ(CoinModule::Total(), 100);
    EXPECT_TRUE(CoinModule::TryRemoveCoin(100));
    EXPECT_EQ(CoinModule::Total(), 0);
    // TryRemoveCoin refuses a price it cannot cover, while RemoveCoins takes what is there and
    // stops at zero.
    CoinModule::RemoveCoins(30);
    EXPECT_EQ(CoinModule::Total(), 0);
    Bank(7);
    CoinModule::Reset();
    Frames(1);
    EXPECT_EQ(CoinModule::Total(), 0);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(Coins, TheAnimatedLabelRestartsItsPunchOnEveryChangeAndEndsOnTheTotal) {
    auto& scaler = Find("Canvas/MenuHome/CoinTotal")->transform();
    auto* label = Find("Canvas/MenuHome/CoinTotal/tCoin")->GetComponent<engine::TextLabel>();
    const auto base = scaler.localScale();
    // The gains come three frames apart, before the running punch ends. The label then shows 5 +
    // 10 = 15, the total before the last gain, and settles on 35.
    for (int coins : {5, 10, 20}) {
        CoinModule::AddCoins(coins);
        Frames(3);
    }
    EXPECT_GT(scaler.localScale().x, base.x) << "a gain swells the label";
    EXPECT_EQ(label->text(), "15") << "the previous total shows while it swells";
    Seconds(0.3);
    EXPECT_EQ(scaler.localScale(), base);
    EXPECT_EQ(label->text(), "35");

    CoinModule::RemoveCoins(35);
    Frames(3);
    EXPECT_LT(scaler.localScale().x, base.x) << "a spending shrinks it";
}

}  // namespace
