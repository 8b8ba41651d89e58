/*
 * Checks how the first language is chosen, how translation tables load and fall back, and how
 * labels follow a language change. The system language matters only while the store holds none, so
 * tests override it before the world boots and clear the override afterwards, as it is shared by
 * the whole process. A label's own text serves as its key; an element added beside the label
 * replaces that text with the translation and registers for later refreshes. Setting a language
 * stores it, refreshes the labels and then tells the listeners.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/I18n/I18nElement.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"
#include "Ludrex/Scripts/I18n/LangSelector.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/RichText.h"
#include "UI/Sprite.h"
#include "UI/Text.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SystemLanguage;

constexpr std::string_view kMissingPrefix = "[OVManager.i18nManager] Couldn't find the ";

// Like the two accessors below, goes through the current root on each call, so it follows a
// restart and needs a started world.
I18nManager& Languages() {
    return *OVManager::instance->i18nManager;
}
I18nResourcesManager& Tables() {
    return *Languages().i18NResourcesManager;
}
OVDataManager& Store() {
    return *OVManager::instance->dataManager;
}
// Tests compare the returned pointer with the sprite in use, which relies on repeated loads giving
// the same object.
engine::Sprite* Flag(const std::string& code) {
    return engine::Resources::Load<engine::Sprite>("Sprites/I18n/" + code);
}

// A label with a localised text element, in the active scene.
template <class Label>
Label& MakeLabel(const std::string& key) {
    auto& object = GameObject::Create("Label " + key);
    auto& label = object.AddComponent<Label>();
    // The text goes in before the element is added, because the element takes its key from the
    // label as it is added. Without a label on the object it would log an error instead.
    label.SetText(key);
    object.AddComponent<I18nElement>();
    return label;
}

class I18n : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the start, when the first language is picked.
        Application::SetSystemLanguageOverride(SystemLanguage::English);
        run_.Start();
    }
    void TearDown() override { Application::SetSystemLanguageOverride(std::nullopt); }

    LudrexTestWorld run_;
};

TEST(I18nFirstLanguage, ComesFromTheSystemLanguageOnlyWhileNoneIsStored) {
    struct Case {
        SystemLanguage system;
        std::string code;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::Ukrainian, "RU"},
        {SystemLanguage::Hindi, "EN"},
        {SystemLanguage::Unknown, "EN"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::Catalan, "ES"},
        {SystemLanguage::Hebrew, "IW"},
        {SystemLanguage::ChineseTraditional, "ZH"},
    };
    for (const auto& c : cases) {
        // A new object per case clears the data folder, so no language is stored on its first
        // start; the second start below keeps the folder.
        LudrexTestWorld run("first-language");
        Application::SetSystemLanguageOverride(c.system);
        run.Start();
        EXPECT_EQ(Store().GetLanguage(), c.code) << engine::SystemLanguageName(c.system);
        // A different system language on the second start shows that it is no longer consulted.
        Application::SetSystemLanguageOverride(SystemLanguage::German);
        run.Start();
        EXPECT_EQ(Store().GetLanguage(), c.code) << "the stored language is kept";
    }
    Application::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(I18n, TablesKeepTheirOwnEntriesAndTakeMissingOnesFromTheBase) {
    ASSERT_EQ(Tables().i18ns.size(), 2u);
    const auto& french = *Tables().GetStrings("FR");
    EXPECT_EQ(french.at("Settings"), "Réglages");
    EXPECT_EQ(french.at("Sound"), "Son");
    EXPECT_EQ(Tables().GetStrings("EN")->at("Sound"), "Sound");
    // A language without a table gives null, not an empty table.
    EXPECT_EQ(Tables().GetStrings("DE"), nullptr);
}

TEST_F(I18n, AMissingTranslationShowsTheKeyWithOneErrorPerRefresh) {
    // Needs one unrelated entry, since an empty table reports nothing.
    Tables().i18ns["XX"] = {{"only", "one"}};
    Languages().SetLanguage("XX");
    LogCapture log;
    auto& first = MakeLabel<engine::Text>("first");
    auto& second = MakeLabel<engine::RichText>("second");
    EXPECT_EQ(first.text(), "first");
    EXPECT_EQ(second.text(), "second");
    const std::string firstLine = std::string(kMissingPrefix) + "XX translation for \"first\"";
    EXPECT_TRUE(log.Contains(firstLine, LogLevel::Error));
    // The second label was made last, so the last line is its error.
    EXPECT_NE(log.lines().back().text.find("Label second"), std::string::npos) << "names the label";

    log.Clear();
    // Setting the language already in use still refreshes: two labels, two errors.
    Languages().SetLanguage("XX");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find(firstLine), std::string::npos)
        << "labels refresh in registration order";
    EXPECT_EQ(log.Count("translation for \"second\""), 1u);
}

TEST_F(I18n, NoErrorForAnEmptyTableAnUnknownLanguageOrAnEmptyTranslation) {
    // Three quiet cases: YY has a table with no entries, ZZ has no table, and "Blank" has an empty
    // translation. Each gives the key back.
    Tables().i18ns["YY"] = {};
    Tables().i18ns["EN"]["Blank"] = "";
    LogCapture log;
    EXPECT_EQ(Tables().GetString("Settings", "YY"), "Settings");
    EXPECT_EQ(Tables().GetString("Settings", "ZZ"), "Settings");
    EXPECT_EQ(Languages().GetString("Blank"), "Blank");
    Languages().SetLanguage("RU");  // stored without a table
    EXPECT_EQ(MakeLabel<engine::Text>("Settings").text(), "Settings");
    // RU has no table, so the language reported is EN, and the flag goes with it.
    EXPECT_EQ(Languages().GetLanguage(), "EN");
    EXPECT_EQ(Languages().GetCurrentSprite(), Flag("EN"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(I18n, ALanguageChangeRefreshesEveryLabelBeforeAnnouncingIt) {
    auto& title = MakeLabel<engine::Text>("Settings");
    auto& sound = MakeLabel<engine::RichText>("Sound");
    EXPECT_EQ(title.text(), "Settings");
    std::vector<std::string> seen;
    // The listener reads both labels at the moment it is told; a label not yet refreshed would put
    // its English text into the result.
    Languages().onChange.AddListener([&] { seen.push_back(title.text() + "|" + sound.text()); });
    Languages().SetLanguage("FR");
    EXPECT_EQ(seen, std::vector<std::string>{"Réglages|Son"});
    EXPECT_EQ(Store().GetLanguage(), "FR");
    EXPECT_EQ(Languages().GetCurrentSprite(), Flag("FR"));
}

TEST_F(I18n, DestroyedLabelsAreNoLongerRefreshed) {
    Tables().i18ns["XX"] = {{"only", "one"}};
    auto& doomed = MakeLabel<engine::Text>("only");
    // XX has no entry for "freed", so refreshing this label after its destruction would log an
    // error; the empty log shows that it was dropped. The key "only" does have one, so the other
    // label can be refreshed without an error.
    auto& freed = MakeLabel<engine::Text>("freed");
    engine::Object::Destroy(&freed.gameObject());
    run_.Frames(1);
    engine::Object::Destroy(&doomed.gameObject());  // whole until the frame ends, so still refreshed
    LogCapture log;
    Languages().SetLanguage("XX");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(doomed.text(), "one");
    run_.Frames(1);
    MakeLabel<engine::Text>("kept");
    run_.Stop();  // shutting down with a live label touches nothing already gone
}

TEST_F(I18n, AnObjectWithoutTextLabelIsReported) {
    LogCapture log;
    GameObject::Create("Bare").AddComponent<I18nElement>();
    EXPECT_TRUE(log.Contains("Text component not found for translation", LogLevel::Error));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(I18n, ALanguageSelectorSetsItsLanguageAndRunsItsActionOnEveryPress) {
    auto& object = GameObject::Create("Selector");
    auto& button = object.AddComponent<engine::Button>();
    auto& icon = object.AddComponent<engine::Image>();
    auto& selector = object.AddComponent<LangSelector>();
    // Wired by hand, as no prefab does it here, and before Init, which sets the icon and binds the
    // button.
    selector.bLang = &button;
    selector.icon = &icon;
    int chosen = 0;
    // Both bindings raise the same counter. Had the first survived the second Init, two presses
    // would give 4 instead of 2.
    selector.Init("XX", [&] { ++chosen; });
    EXPECT_FALSE(icon.sprite()) << "no flag for XX";
    selector.Init("FR", [&] { ++chosen; });  // replaces the earlier binding
    EXPECT_EQ(icon.sprite().get(), Flag("FR"));
    std::vector<std::string> stored;
    // Reads the store during the announcement, so the language must be stored by then; the second
    // press announces again although FR is already set.
    Languages().onChange.AddListener([&] { stored.push_back(Store().GetLanguage()); });
    button.Click();
    button.Click();
    EXPECT_EQ(stored, (std::vector<std::string>{"FR", "FR"}));
    EXPECT_EQ(chosen, 2);
}

TEST(I18nBrokenTables, AreReportedAndLeftOutWhileTheOthersLoad) {
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    // The extra folder is searched before the normal test content, which still supplies the intact
    // tables.
    LudrexTestWorld run("broken-i18n", {std::string(STRIKER_TEST_FIXTURES) + "/LudrexBrokenI18n"});
    // Listens before the start, because the tables are loaded and reported while the world boots.
    LogCapture log;
    run.Start();
    Application::SetSystemLanguageOverride(std::nullopt);
    EXPECT_TRUE(log.Contains("I18n/DE", LogLevel::Error));
    EXPECT_TRUE(log.Contains("I18n/ES: a translation table must be a JSON object", LogLevel::Error));
    EXPECT_TRUE(log.Contains("I18n/IT: the translation of \"Settings\" is not a text", LogLevel::Error));
    EXPECT_EQ(Tables().GetStrings("DE"), nullptr);
    EXPECT_EQ(Tables().GetStrings("ES"), nullptr);
    // Only the entry that is not a text is dropped; the rest of the IT table stays in use.
    EXPECT_EQ(*Tables().GetStrings("IT"), (I18nResourcesManager::Table{{"Sound", "Suono"}}));
    EXPECT_TRUE(Tables().GetStrings("EN") && Tables().GetStrings("FR"));
}

}  // namespace
