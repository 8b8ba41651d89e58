/*
 * Clicks the buttons of a rating popup and checks what it reports, what it saves and which panel
 * it shows. SetUp boots a test world and makes a copy of the RatePopup asset, and the tests then
 * reach its children by path. Each result arrives through onComplete and is gathered in outcomes_,
 * which outlives a restart. Saved flags also outlive a restart, so a test that restarts has to
 * clear what it does not want to carry over.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "LudrexTestWorld.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Sprite.h"

namespace {

using engine::GameObject;

constexpr const char* kStorePage = "Opening URL market://details?id=com.ludrex.striker";

// The popup of the test content: five stars, pre-selecting position 2, sending ratings of 4 and
// more to the store.
class RatePopup : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // the store page goes to no desktop
        unsetenv("WAYLAND_DISPLAY");
        Restart();
    }
    void Restart() {
        run_.Start();
        run_.Frames(1);
        auto& copy = engine::Object::Instantiate(*engine::Resources::Load<GameObject>("RatePopup"));
        popup_ = copy.GetComponent<OVRatePopup>();
        // Each copy needs its own listener. outcomes_ is not emptied here, so results from before
        // a restart stay in it unless the test clears them.
        popup().onComplete.AddListener([this](bool submitted) { outcomes_.push_back(submitted); });
    }
    OVRatePopup& popup() { return *popup_; }
    bool shown() { return popup().gameObject().activeSelf(); }
    bool Active(const char* path) { return popup().transform().Find(path)->gameObject().activeSelf(); }
    void Click(const char* path) {
        popup().transform().Find(path)->gameObject().GetComponent<engine::Button>()->Click();
    }
    // Counts stars whose image uses the same sprite object as _iStar. Positions start at 0, so
    // selecting position 2 gives three filled stars.
    int FilledStars() {
        int filled = 0;
        for (auto& star : popup()._bStars) filled += star.image->sprite() == popup()._iStar ? 1 : 0;
        return filled;
    }

    LudrexTestWorld run_{"rate"};
    engine::Ref<OVRatePopup> popup_;
    std::vector<bool> outcomes_;
};

TEST_F(RatePopup, RatingBranchesOnTheRedirectThreshold) {
    struct Case {
        const char* name;
        int minValueForRedirect;
        const char* star;
        bool store;
    };
    // Star names count from 0, so Star3 is a rating of 4 and meets the threshold of 4, while Star2
    // is a rating of 3 and leads to the Improvement panel. With a threshold of 1 even Star0 goes
    // to the store.
    for (const Case& c :
         {Case{"fourth star of 4", 4, "Stars/Star3", true}, Case{"third star of 4", 4, "Stars/Star2", false},
          Case{"first star of 1", 1, "Stars/Star0", true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        outcomes_.clear();
        popup().minValueForRedirect = c.minValueForRedirect;
        popup().Show();
        engine::LogCapture log;
        Click(c.star);
        // Below the threshold the star click alone completes nothing. Only the submit button
        // reports true and sets the done flag.
        if (!c.store) {
            EXPECT_TRUE(outcomes_.empty());
            EXPECT_TRUE(Active("Improvement"));
            EXPECT_FALSE(Active("Stars"));
            EXPECT_FALSE(OVRatePopup::GetRatePopupDone());
            Click("Improvement/bSubmit");
        }
        EXPECT_EQ(outcomes_, std::vector<bool>{true});
        EXPECT_TRUE(OVRatePopup::GetRatePopupDone());
        EXPECT_FALSE(shown());
        EXPECT_EQ(log.Contains(kStorePage), c.store);
        popup().Show();
        EXPECT_FALSE(shown()) << "a submitted popup never comes back";
        // The done flag would survive the Restart of the next case and keep its popup hidden.
        ADataManager::DeleteAll(true);
    }
}

TEST_F(RatePopup, ClosingGivesFalseAndShowOnceKeepsItAway) {
    popup().Show();
    EXPECT_TRUE(OVRatePopup::GetRatePopupShown());
    Click("Stars/bClose");
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(OVRatePopup::GetRatePopupDone());

    popup().Show();
    EXPECT_TRUE(shown()) << "without showOnce it comes back";
    Click("Stars/bClose");

    Restart();  // the shown flag is kept in the store
    popup().showOnce = true;
    popup().Show();
    EXPECT_FALSE(shown());
}

TEST_F(RatePopup, OpeningPrefillsWithoutSubmitting) {
    struct Case {
        int value;
        int filled;
    };
    // A value of -1 falls back to the pre-selected position 2, so three stars fill. Position 4 is
    // the last of five, and 5 is held to it, so both fill five.
    for (const Case& c : {Case{-1, 3}, Case{0, 1}, Case{4, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.value);
        popup().Show(c.value);
        EXPECT_EQ(FilledStars(), c.filled);
        EXPECT_TRUE(Active("Stars"));
        EXPECT_FALSE(Active("Improvement"));
        EXPECT_TRUE(outcomes_.empty());
    }
}

}  // namespace
