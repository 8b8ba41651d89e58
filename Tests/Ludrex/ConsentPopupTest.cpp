/*
 * Clicks through the consent popup as a player would and checks what reaches the data store. The
 * fixture boots a world, puts the popup under the root and reads popup and store through that
 * root, so a test starts with the popup hidden. Showing it passes an answer callback; the buttons
 * then move between three steps or close it, and closing by an accept button stores both choices.
 * One test needs no world, since it reads a static list of default policies.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/GdprManager.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Text.h"
#include "UI/Toggle.h"

namespace {

// The consent popup of the test content, made on the test root: its first step's text names the
// game twice, and it lists two of its three policies.
class ConsentPopup : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // a policy link goes to no desktop
        unsetenv("WAYLAND_DISPLAY");
        run_.Start();
        run_.Frames(1);
        engine::Object::Instantiate(*engine::Resources::Load<engine::GameObject>("Gdpr"),
                                    &root().transform());
        run_.Frames(1);
    }
    OVManager& root() { return *OVManager::instance; }
    GdprManager& popup() { return *root().gdprManager; }
    OVDataManager& store() { return *root().dataManager; }
    // Checks the canvas as well as the step, because activeSelf tells an object's own flag and a
    // step may stay active under a hidden canvas.
    bool Visible(const engine::Ref<engine::GameObject>& step) {
        return popup().canvas->gameObject().activeSelf() && step->activeSelf();
    }
    bool Hidden() { return !popup().canvas->gameObject().activeSelf(); }
    void ShowCounting() {
        popup().Show([this] { ++answers_; });
    }

    LudrexTestWorld run_{"consent"};
    int answers_ = 0;
};

TEST_F(ConsentPopup, PurposeByPurposeStoresTheTogglesAndPresetsTheNextShowing) {
    EXPECT_TRUE(Hidden());
    ShowCounting();
    EXPECT_TRUE(Visible(popup().step1));
    EXPECT_TRUE(popup().togAnalytics->isOn());
    EXPECT_TRUE(popup().togAds->isOn());
    popup().bS1No->Click();
    EXPECT_TRUE(Visible(popup().step2));
    EXPECT_FALSE(popup().step1->activeSelf());
    popup().bS2Next->Click();
    EXPECT_TRUE(Visible(popup().step3));
    // Back from step 3 must land on step 2, not on step 1.
    popup().bS3Back->Click();
    EXPECT_TRUE(Visible(popup().step2));
    popup().bS2Next->Click();
    popup().togAds->SetIsOn(false);
    popup().bS3Accept->Click();
    EXPECT_TRUE(Hidden());
    // Five clicks, one answer: moving between steps must not run the callback.
    EXPECT_EQ(answers_, 1);
    EXPECT_TRUE(store().GetGdprAnalytics());
    EXPECT_FALSE(store().GetGdprAds());

    // The second showing takes its toggles from the store, so ads is now off, where the first
    // showing had both on.
    ShowCounting();
    EXPECT_TRUE(popup().togAnalytics->isOn());
    EXPECT_FALSE(popup().togAds->isOn());
}

TEST_F(ConsentPopup, AcceptingAllStoresBothWhateverTheToggles) {
    for (const char* step : {"step 1", "step 2"}) {
        SCOPED_TRACE(step);
        // Reset on each pass; otherwise the second would succeed on the values the first one
        // stored.
        store().SetGdprAds(false);
        store().SetGdprAnalytics(false);
        ShowCounting();
        if (std::string(step) == "step 1") {
            popup().bS1Accept->Click();
        } else {
            popup().bS1No->Click();
            popup().bS2Accept->Click();
        }
        EXPECT_TRUE(Hidden());
        EXPECT_TRUE(store().GetGdprAds());
        EXPECT_TRUE(store().GetGdprAnalytics());
    }
    EXPECT_EQ(answers_, 2);
}

TEST_F(ConsentPopup, TextsNameTheGameAndOnlyListedPoliciesGetAButton) {
    EXPECT_EQ(popup().texts[0]->text(), "Striker asks; Striker thanks you");
    EXPECT_EQ(popup().texts[1]->text(), "Policies");
    auto& grid = popup().gridPrivacies->transform();
    // Fatal, because the clicks below index into the grid.
    ASSERT_EQ(grid.childCount(), 2u);
    std::vector<std::string> labels;
    for (size_t i = 0; i < grid.childCount(); ++i) {
        // The popup has not been shown yet, so the search has to include inactive objects.
        labels.push_back(grid.GetChild(i)->gameObject().GetComponentInChildren<engine::Text>(true)->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Maker", "Partner"}));
    ShowCounting();
    popup().bS1No->Click();
    engine::LogCapture log;
    grid.GetChild(1)->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(log.Contains("Opening URL https://partner.example/privacy"));
}

TEST(ConsentPopupDefaults, ListTheMakerFirstAndHideThreePartners) {
    const auto privacies = GdprManager::DefaultPrivacies();
    ASSERT_EQ(privacies.size(), 19u);
    EXPECT_EQ(privacies[0].label, "Olvane");
    EXPECT_EQ(privacies[15].label, "Attribution partner");
    // Collects positions in list order, so moving a hidden entry fails the test as surely as
    // showing it.
    std::vector<size_t> hidden;
    for (size_t i = 0; i < privacies.size(); ++i) {
        if (!privacies[i].display) hidden.push_back(i);
    }
    EXPECT_EQ(hidden, (std::vector<size_t>{2, 13, 14}));
}

}  // namespace
