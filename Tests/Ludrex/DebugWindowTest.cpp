/*
 * Opens the debug window of a running test world and works it through its buttons, fields and
 * dropdown. A password prompt stands before the tools; once passed, a flag in the data store lets
 * later openings skip it, and most tests set that flag directly. The tools are buttons in one
 * content list: two built-in ones, then those that other code adds. Input tools share a single
 * input window, which has to be confirmed or cancelled, and the effects are read back from the ads
 * manager, the time scale, the store or the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Math/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Ludrex/Scripts/Settings/SettingsDebugWindow.h"
#include "LudrexTestWorld.h"
#include "UI/Button.h"
#include "UI/Dropdown.h"
#include "UI/InputField.h"
#include "UI/Text.h"

namespace {

using engine::Button;

// The debug window of the test root's settings canvas; the game's key is "test-game" and the one
// A/B sample is "B".
class DebugWindow : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Kept apart from SetUp so that a test can restart the world in mid-test. A restart leaves the
    // data folder alone, but references into the earlier world are dead afterwards.
    void Start() {
        run_.Start();
        run_.Frames(1);
    }
    OVManager& root() { return *OVManager::instance; }
    // Looked up anew on each call, so it follows a restart or a replaced settings canvas.
    SettingsDebugWindow& window() { return *root().settingManager->debugWindow; }
    bool Active(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
    void Open() {
        window().gameObject().SetActive(true);
        run_.Frames(1);
    }
    void Type(const engine::Ref<engine::InputField>& field, const std::string& text) { field->SetText(text); }
    // The index is the position among the content's children: 0 and 1 are the built-in tools, and
    // added ones follow from 2.
    Button& Tool(size_t index) {
        return *window().cheatsContent->GetChild(index)->gameObject().GetComponent<Button>();
    }
    std::string Title(Button& button) { return button.GetComponentInChildren<engine::Text>(true)->text(); }

    LudrexTestWorld run_{"debug"};
};

TEST_F(DebugWindow, PromptGuardsTheToolsUntilTheGameKeyIsTyped) {
    Open();
    EXPECT_TRUE(Active(window().pwdPopup));
    EXPECT_FALSE(Active(window().cheatsWindow));
    // Reads the colour at each call, so the same lambda sees red after the refusal and black after
    // the edit.
    const auto& colour = [&] { return window().pwdInput->textComponent()->color(); };

    Type(window().pwdInput, "TEST-GAME");
    window().bPwdOk->Click();
    EXPECT_EQ(colour(), engine::Color(1, 0, 0, 1)) << "the key is case-sensitive";
    EXPECT_TRUE(Active(window().pwdPopup));
    // The colour must change on typing alone, before OK is pressed again.
    Type(window().pwdInput, "test-game");
    EXPECT_EQ(colour(), engine::Color(0, 0, 0, 1)) << "editing turns the text black again";
    window().bPwdOk->Click();
    EXPECT_FALSE(Active(window().pwdPopup));
    EXPECT_TRUE(Active(window().cheatsWindow));
    window().bClose->Click();
    EXPECT_FALSE(window().gameObject().activeSelf());

    Start();  // the access is kept on the device
    // The window belongs to the new run; only the stored flag can have carried the access over.
    Open();
    EXPECT_FALSE(Active(window().pwdPopup));
    EXPECT_TRUE(Active(window().cheatsWindow));
    EXPECT_FALSE(Active(window().abInputWindow));
    EXPECT_FALSE(Active(window().customInputWindow));
}

TEST_F(DebugWindow, ChoosingASampleErasesTheStoreStoresItAndQuits) {
    ADataManager::SetInt("LEVEL", 7);
    // Takes the place of typing the key, so the window opens straight on its tools.
    root().dataManager->SetDebugWindowOpened(true);
    Open();
    ASSERT_TRUE(window().bChooseAB->interactable());
    EXPECT_EQ(window().abDropdown->options(), (std::vector<std::string>{"control", "B"}));
    window().bChooseAB->Click();
    EXPECT_TRUE(Active(window().abInputWindow));
    // The options are "control" at 0 and "B" at 1, so confirming value 1 stores "1-B".
    window().abDropdown->SetValue(1);
    window().bAbOk->Click();
    EXPECT_EQ(root().dataManager->GetPlayerSample(), "1-B");
    EXPECT_FALSE(ADataManager::HasKey("LEVEL")) << "the game's progress goes too";
    // The flag set at the start of the test went with the rest of the store.
    EXPECT_FALSE(root().dataManager->GetDebugWindowOpened());
    EXPECT_TRUE(run_.world().quitRequested());
}

TEST_F(DebugWindow, WithoutSamplesTheChooserCannotBeOpened) {
    // Emptied before a new settings canvas is made: the window from the boot already holds its
    // options, so only one built afterwards shows the effect.
    root().ovConfig->ABSamples.clear();
    engine::Object::Instantiate(*engine::Resources::Load<engine::GameObject>("Settings"),
                                &root().transform());
    run_.Frames(1);
    EXPECT_FALSE(window().bChooseAB->interactable());
    // Without samples, not even "control" is offered.
    EXPECT_TRUE(window().abDropdown->options().empty());
}

TEST_F(DebugWindow, InputToolsShowAndChangeTheIntervalAndTheTimeScale) {
    root().dataManager->SetDebugWindowOpened(true);
    Open();
    Button& delay = Tool(0);
    Button& timeScale = Tool(1);
    EXPECT_EQ(Title(delay), "Change Interstitial Delay");
    EXPECT_EQ(Title(timeScale), "Change Timescale");
    AdsManager& ads = *root().adsManager;
    // Returns the text the field showed before typing, so each call also checks what the previous
    // one left behind. It does not expect the window to close, because a refused text keeps it
    // open.
    const auto edit = [&](Button& tool, const std::string& typed) {
        tool.Click();
        EXPECT_TRUE(Active(window().customInputWindow));
        const std::string shown = window().customInput->text();
        Type(window().customInput, typed);
        window().bInputOk->Click();
        return shown;
    };

    EXPECT_EQ(edit(delay, "5"), "20") << "no override: the configured interval";
    EXPECT_EQ(ads.delayInterstitialOverride, 5.0f);
    EXPECT_FALSE(Active(window().customInputWindow));
    // -1 means no override: the field shows "5" from the edit before, and the next edit shows the
    // configured "20" again.
    EXPECT_EQ(edit(delay, "-1"), "5");
    EXPECT_EQ(ads.delayInterstitialOverride, -1.0f);
    EXPECT_EQ(edit(delay, "soon"), "20");
    EXPECT_EQ(ads.delayInterstitialOverride, -1.0f);
    EXPECT_TRUE(Active(window().customInputWindow)) << "a text that is no number keeps the window open";
    // The refused text left the window open, so it is closed before the next tool is tried.
    window().bInputCancel->Click();
    EXPECT_FALSE(Active(window().customInputWindow));

    EXPECT_EQ(edit(timeScale, "0.5"), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(DebugWindow, InputToolsReadNumbersAsAPersonTypesThemAndRefuseWhatIsNotFinite) {
    root().dataManager->SetDebugWindowOpened(true);
    Open();
    Button& timeScale = Tool(1);
    // Zero marks a refusal, so an accepted zero cannot be listed here. One leading plus is
    // allowed, as in "+3", but "++1" and "+-1" are refused. "1e39" is a well-formed number, yet it
    // exceeds the float range of about 3.4e38 and so would not be finite.
    const struct {
        const char* typed;
        float read;  // 0: refused
    } cases[] = {
        {"0.5", 0.5f}, {"  2 ", 2.0f},  {"\t+1.5\n", 1.5f}, {"+3", 3.0f}, {"1e1", 10.0f},
        {"", 0},       {"   ", 0},      {"+", 0},           {"++1", 0},   {"+-1", 0},
        {"1 2", 0},    {"1,5", 0},      {"0x10", 0},        {"inf", 0},   {"-inf", 0},
        {"+inf", 0},   {"infinity", 0}, {"nan", 0},         {"1e39", 0},  {"soon", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set again for each case, since an accepted one changes it. No accepted case reads as
        // 0.75, so an applied value can't be mistaken for an untouched one.
        engine::Time::SetTimeScale(0.75f);
        timeScale.Click();
        Type(window().customInput, c.typed);
        engine::LogCapture log;
        window().bInputOk->Click();
        if (c.read != 0) {
            // Exact comparison works because 0.5, 1.5, 2, 3 and 10 all have exact float values.
            EXPECT_EQ(engine::Time::timeScale(), c.read);
            EXPECT_FALSE(Active(window().customInputWindow));
        } else {
            EXPECT_EQ(engine::Time::timeScale(), 0.75f) << "the value stays as it was";
            EXPECT_TRUE(Active(window().customInputWindow));
            EXPECT_TRUE(log.Contains("is not a number", engine::LogLevel::Warning));
            window().bInputCancel->Click();
        }
    }
}

TEST_F(DebugWindow, OtherCodeAddsToolsAfterTheBuiltInOnes) {
    int clicks = 0;
    // Called before the window has ever been opened; the button must exist at once, and its click
    // must still work after opening.
    Button* added = SettingsDebugWindow::AddDirectCustomDebug("Give coins", [&] { ++clicks; });
    ASSERT_TRUE(added);
    EXPECT_EQ(&Tool(2), added);
    EXPECT_EQ(Title(*added), "Give coins");
    root().dataManager->SetDebugWindowOpened(true);
    Open();
    added->Click();
    EXPECT_EQ(clicks, 1);

    std::vector<std::string> typed;
    // This tool is added while the window is open and can be clicked right away; its callback gets
    // the typed text when OK is pressed.
    Button* input = SettingsDebugWindow::AddInputCustomDebug(
        "Name", [&](const std::string& text) { typed.push_back(text); });
    input->Click();
    EXPECT_EQ(window().customInput->text(), "") << "no current value: an empty field";
    window().customInput->SetText("Zed");
    window().bInputOk->Click();
    EXPECT_EQ(typed, std::vector<std::string>{"Zed"});
}

TEST_F(DebugWindow, MediationDebuggerButtonOpensTheSdkDebugger) {
    root().dataManager->SetDebugWindowOpened(true);
    Open();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before that vector goes
    // out of scope.
    const auto previous = engine::Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    engine::Trace::Enable(true);
    window().bMaxDebugger->Click();
    engine::Trace::Enable(false);
    engine::Trace::SetSink(previous);
    // Matches the end of the line only, as other text comes before the message; the count of 1
    // also catches a click that is handled twice.
    EXPECT_EQ(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        return line.ends_with(" sdk mediation show mediation debugger");
                                    }),
              1);
}

}  // namespace
