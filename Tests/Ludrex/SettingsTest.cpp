/*
 * Drives the settings screen through clicks on its buttons and checks what it shows, what it
 * stores and how the sound, haptics and language services answer. The fixture starts a world with
 * English as the system language and runs one frame. Tests that need other configuration switches
 * call Rebuild(), which puts a new settings canvas under the root and returns it. The screen, the
 * configuration and the stored choices all hang on the same root, so a change made through one
 * accessor is seen by the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Haptics/Haptics.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"
#include "Ludrex/Scripts/I18n/LangSelector.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Ludrex/Scripts/Settings/SettingsDebugWindow.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "LudrexTestWorld.h"
#include "UI/Button.h"
#include "UI/CanvasScaler.h"
#include "UI/Image.h"
#include "UI/Sprite.h"
#include "UI/Text.h"

namespace {

using engine::Application;
using engine::Button;
using engine::GameObject;
using engine::SystemLanguage;

OVManager& Root() {
    return *OVManager::instance;
}
// Tests compare this pointer with a button's sprite by address, so they rely on one path giving
// the same loaded object at each call.
engine::Sprite* Flag(const std::string& code) {
    return engine::Resources::Load<engine::Sprite>("Sprites/I18n/" + code);
}
// Looks at the button's own switch, so the answer does not depend on whether the screen around it
// is open.
bool Shown(const engine::Ref<Button>& button) {
    return button->gameObject().activeSelf();
}
engine::Color Tint(const engine::Ref<Button>& button) {
    return button->image()->color();
}

class Settings : public ::testing::Test {
protected:
    struct Features {
        bool effects, music, haptics;
    };

    void SetUp() override {
        // Set before the start so that the language chosen at launch does not depend on the
        // machine. The override is static and outlives the world, which is why TearDown() clears
        // it.
        Application::SetSystemLanguageOverride(SystemLanguage::English);
        run_.Start();
        run_.Frames(1);
    }
    void TearDown() override { Application::SetSystemLanguageOverride(std::nullopt); }

    SettingManager& screen() { return *Root().settingManager; }
    OVConfig& config() { return *Root().ovConfig; }

    // A fresh settings canvas on the root, built under the given configuration switches.
    SettingManager& Rebuild(Features features) {
        // The switches are written before the canvas is created, so that it finds them in place
        // when it sets up its buttons.
        config().SoundEffect = features.effects;
        config().SoundMusic = features.music;
        config().Vibration = features.haptics;
        engine::Object::Instantiate(*engine::Resources::Load<GameObject>("Settings"), &Root().transform());
        run_.Frames(1);
        // screen() reads the root's slot again here, and after the frame that slot holds the new
        // canvas. A reference taken before Rebuild() would still mean the older one.
        screen().Show();
        return screen();
    }
    // Waits `seconds` of real time in one frame.
    void Wait(double seconds) { run_.world().Frame(seconds); }

    LudrexTestWorld run_;
};

TEST_F(Settings, ShowsOnlyTheSwitchesOfFeaturesOnInTheConfiguration) {
    EXPECT_TRUE(Shown(screen().bSoundEffect));
    EXPECT_FALSE(Shown(screen().bSoundMusic));
    EXPECT_FALSE(Shown(screen().bVibration));
    EXPECT_TRUE(screen().panelBts->activeSelf());

    auto& two = Rebuild({.effects = true, .music = true, .haptics = false});
    EXPECT_TRUE(Shown(two.bSoundEffect) && Shown(two.bSoundMusic));
    EXPECT_FALSE(Shown(two.bVibration));
    EXPECT_TRUE(two.panelBts->activeSelf());

    // Two tables exist, EN and FR, so erasing one leaves a single language. It has to happen
    // before the canvas is built.
    Root().i18nManager->i18NResourcesManager->i18ns.erase("FR");
    auto& none = Rebuild({.effects = false, .music = false, .haptics = false});
    EXPECT_FALSE(Shown(none.bLang)) << "one language: no language button";
    // With every switch and the language button gone, the panel that holds buttons is hidden too;
    // in the two cases above it stays.
    EXPECT_FALSE(none.panelBts->activeSelf());
}

TEST_F(Settings, CloseButtonsHideTheScreenAndShowHidesTheLanguageList) {
    for (auto close : {screen().bClose, screen().bCloseBlackBG}) {
        // The list is opened by hand so that finding it closed below proves that Show() closes it,
        // and not that it was closed already.
        screen().langsContent->gameObject().SetActive(true);
        screen().Show();
        EXPECT_TRUE(screen().content->activeSelf());
        EXPECT_FALSE(screen().langsContent->gameObject().activeSelf());
        close->Click();
        EXPECT_FALSE(screen().content->activeSelf());
    }
}

TEST_F(Settings, SwitchesFlipThePlayersChoiceAndTintOnlyEnabledFeatures) {
    screen().Show();
    // Taken before any click. Both features that are off in the configuration must still have this
    // tint at the end, so a screen that painted them on or off would fail.
    const engine::Color untouched = Tint(screen().bSoundMusic);
    EXPECT_EQ(Tint(screen().bSoundEffect), SettingManager::COLOR_ON);
    screen().bSoundEffect->Click();
    EXPECT_FALSE(Root().dataManager->GetSoundEffect());
    EXPECT_EQ(Tint(screen().bSoundEffect), SettingManager::COLOR_OFF);
    screen().bSoundEffect->Click();
    EXPECT_TRUE(Root().dataManager->GetSoundEffect());
    EXPECT_EQ(Tint(screen().bSoundEffect), SettingManager::COLOR_ON);
    EXPECT_EQ(Tint(screen().bSoundMusic), untouched) << "music is off in the configuration";
    EXPECT_EQ(Tint(screen().bVibration), untouched) << "haptics are off in the configuration";
}

TEST_F(Settings, TheMusicSwitchPausesAndResumesThePlayingTrack) {
    // Music is off in the default test configuration, so the canvas is rebuilt with it on before a
    // track can play.
    auto& settings = Rebuild({.effects = true, .music = true, .haptics = false});
    Root().soundManager->PlayMusic("MainTheme");
    // The same pointer is checked after both clicks: the switch must pause and resume this source,
    // not replace it.
    auto* music = Root().soundManager->GetMusicAudiosource();
    ASSERT_TRUE(music && music->isPlaying());
    settings.bSoundMusic->Click();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Tint(settings.bSoundMusic), SettingManager::COLOR_OFF);
    settings.bSoundMusic->Click();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Tint(settings.bSoundMusic), SettingManager::COLOR_ON);
}

TEST_F(Settings, TurningHapticsOnPlaysOneLightImpact) {
    auto& settings = Rebuild({.effects = true, .music = false, .haptics = true});
    // Counted after the rebuild, so haptics played earlier do not matter. Switching off adds none
    // to the count and switching on adds exactly one.
    const auto before = engine::Haptics::played().size();
    settings.bVibration->Click();  // off
    EXPECT_EQ(engine::Haptics::played().size(), before);
    settings.bVibration->Click();  // on again
    ASSERT_EQ(engine::Haptics::played().size(), before + 1);
    EXPECT_EQ(engine::Haptics::played().back(), engine::HapticPreset::LightImpact);
    EXPECT_EQ(Tint(settings.bVibration), SettingManager::COLOR_ON);
}

TEST_F(Settings, TheLanguageListOffersEveryTableAndChoosingOneAppliesIt) {
    screen().Show();
    ASSERT_TRUE(Shown(screen().bLang));
    EXPECT_EQ(screen().bLang->image()->sprite().get(), Flag("EN"));
    // Show() has just hidden the list, so the search must include inactive objects to find its
    // entries.
    auto selectors = screen().langsContent->gameObject().GetComponentsInChildren<LangSelector>(true);
    ASSERT_EQ(selectors.size(), 2u);
    EXPECT_EQ(selectors[0], screen().langSelectors.front().get());
    EXPECT_EQ(selectors[0]->lang(), "EN");
    EXPECT_EQ(selectors[1]->lang(), "FR");
    EXPECT_EQ(selectors[1]->icon->sprite().get(), Flag("FR"));

    screen().bLang->Click();
    EXPECT_TRUE(screen().langsContent->gameObject().activeSelf());
    // One click has four effects checked below: the choice is stored, the title is translated, the
    // language button takes the new flag and the list closes.
    selectors[1]->bLang->Click();
    EXPECT_EQ(Root().dataManager->GetLanguage(), "FR");
    auto* title = screen().content->transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Réglages");
    EXPECT_EQ(screen().bLang->image()->sprite().get(), Flag("FR"));
    EXPECT_FALSE(screen().langsContent->gameObject().activeSelf());
}

TEST_F(Settings, TheVersionLabelNamesTheAppTheLibraryAndTheSample) {
#pragma GCC diagnostic push
#ifndef __clang__
// GCC 12 false positive (GCC only) on an inlined string concatenation (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    // The label has two spaces before "sdk". The sample follows in brackets, and without a sample
    // the label ends right after the library version.
    const std::string version = "v" + Application::version() + "  sdk" + std::string(OVConfig::VERSION);
#pragma GCC diagnostic pop
    const std::string sample = Root().abTestingManager->GetPlayerSample();
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(screen().tVersion->text(), version + " (" + sample + ")");

    // The order matters: the configured samples and the stored one are removed first, so that the
    // new ABTestingManager finds neither, and the canvas is built last so that its label reads the
    // new manager.
    config().ABSamples.clear();
    Root().dataManager->DeletePlayerSample();
    GameObject::Create("FreshABTesting", &Root().transform()).AddComponent<ABTestingManager>();
    EXPECT_EQ(Rebuild({.effects = true, .music = false, .haptics = false}).tVersion->text(), version);
}

TEST_F(Settings, ADoubleTapOnTheVersionOpensTheDebugWindowInRealTime) {
    auto& window = screen().debugWindow->gameObject();
    screen().Show();
    screen().bVersion->Click();
    EXPECT_TRUE(window.activeSelf()) << "the first tap within 0.3 s of launch counts as a double tap";

    // In numbers: 0.25 s at scale 4 is 1.0 s of game time, and 0.35 s at scale 0.1 is 0.035 s. A
    // limit of 0.3 s measured in game time would give the wrong answer for both rows.
    struct Case {
        double gap;
        float timeScale;
        bool opens;
    };
    // Game time would stretch the first fast pair past the limit and squeeze the slow one under it.
    for (const Case& c :
         {Case{0.25, 1.0f, true}, Case{0.35, 1.0f, false}, Case{0.25, 4.0f, true}, Case{0.35, 0.1f, false}}) {
        window.SetActive(false);
        engine::Time::SetTimeScale(c.timeScale);
        // A full second separates the pair from the last tap of the case before, so the first tap
        // cannot count as a second one and just c.gap is measured.
        Wait(1.0);
        screen().bVersion->Click();
        Wait(c.gap);
        screen().bVersion->Click();
        EXPECT_EQ(window.activeSelf(), c.opens) << c.gap << " s apart at time scale " << c.timeScale;
    }
}

TEST_F(Settings, TheCanvasMatchesWidthAndHeightOnlyInLandscape) {
    auto* scaler = screen().GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f) << "set at creation on the portrait test screen";
    struct Case {
        int width, height;
        float match;
    };
    // The square case sets the border: equal width and height count with portrait and give 0, so
    // width must be strictly greater to get 0.69.
    for (const Case& c : {Case{1920, 1080, 0.69f}, Case{1080, 1920, 0.0f}, Case{1000, 1000, 0.0f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        screen().UpdateCanvasScaler();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    }
}

}  // namespace
