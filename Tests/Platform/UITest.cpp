// User-interface widgets: clicks reaching their listeners, buttons found by path and under a point,
// canvas scaling, rectangles, sprites from PNG files, the value widgets and the on-screen keyboard.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/Script.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/CanvasScaler.h"
#include "UI/Dropdown.h"
#include "UI/Image.h"
#include "UI/InputField.h"
#include "UI/RectTransform.h"
#include "UI/Sprite.h"
#include "UI/Text.h"
#include "UI/Toggle.h"
#include "UI/TouchScreenKeyboard.h"
#include "UI/UISystem.h"

namespace engine {
namespace {

using testing::TestWorld;

std::filesystem::path UIFixtures() {
    return std::filesystem::path(STRIKER_TEST_FIXTURES) / "UI";
}

// The methods that the fixture buttons call by name, noted in the order they are called.
class UITestClickRecorder : public Script {
public:
    // Wired calls and the tests' own listeners write into the same list, so their relative order
    // can be checked.
    std::vector<std::string> calls;

    // Declares the methods under the names by which the content calls them. Each function keeps
    // the `this` of the component being reflected, so a copy that is reflected itself notes its
    // calls in its own list.
    void Reflect(Reflector& r) override {
        Script::Reflect(r);
        r.Method<std::string>("Note", [this](std::string text) { calls.push_back(text); });
        r.Method<int>("Level", [this](int level) { calls.push_back("level " + std::to_string(level)); });
        // std::to_string prints a float with six decimals, which is why the tests expect "volume
        // 2.000000".
        r.Method<float>("Volume",
                        [this](float volume) { calls.push_back("volume " + std::to_string(volume)); });
    }
};
// The templates bring this component in from the content, and RecorderIn depends on finding it
// there.
ENGINE_COMPONENT(UITestClickRecorder, 0)

// A world over the UI fixtures, with the phone's default screen of 1242 x 2688 pixels.
class UIWorld : public TestWorld {
public:
    // Replaces the list of roots rather than adding to it, so the engine's own fixtures are not
    // found here. The function runs while the base class is being built and therefore uses nothing
    // of this class.
    UIWorld() : TestWorld([](WorldSettings& s) { s.resourceRoots = {UIFixtures()}; }) {}

    // Loads a template and puts a copy of it into the world. Templates placed twice give two
    // independent objects. The path names the file, not the object: "Menu" appears in the scene as
    // "Canvas".
    GameObject& Place(std::string_view templatePath) {
        GameObject* original = Resources::Load<GameObject>(templatePath);
        EXPECT_NE(original, nullptr) << templatePath;
        return Object::Instantiate(*original);
    }
    UISystem& ui() { return world().System<UISystem>(); }
};

// Expects a child called "Recorder" right below the given object, with the component on it;
// nothing is checked here.
UITestClickRecorder& RecorderIn(GameObject& canvas) {
    return *canvas.transform().Find("Recorder")->gameObject().GetComponent<UITestClickRecorder>();
}
// Looks for the name directly below the given object. Each copy of a menu is searched on its own,
// so the equal names of two copies do not get mixed up.
Button& ButtonIn(GameObject& canvas, std::string_view name) {
    return *canvas.transform().Find(name)->gameObject().GetComponent<Button>();
}

TEST(UIButton, ClickRunsWiredCallsThenCodeListenersInOrder) {
    UIWorld world;
    GameObject& canvas = world.Place("Menu");
    auto& recorder = RecorderIn(canvas);
    Button& play = ButtonIn(canvas, "bPlay");
    play.onClick.AddListener([&] { recorder.calls.push_back("code 1"); });
    play.onClick.AddListener([&] { recorder.calls.push_back("code 2"); });

    // Goes by the path from the root object, as a test script would, and ends in the same click as
    // Button::Click.
    EXPECT_TRUE(world.ui().ClickButton("Canvas/bPlay"));

    // The whole number 2 reaches a float method as 2.0.
    const std::vector<std::string> expected = {"wired", "level 3", "volume 2.000000", "code 1", "code 2"};
    EXPECT_EQ(recorder.calls, expected);
}

TEST(UIButton, RemovingEveryListenerKeepsTheWiredCalls) {
    UIWorld world;
    GameObject& canvas = world.Place("Menu");
    auto& recorder = RecorderIn(canvas);
    Button& play = ButtonIn(canvas, "bPlay");
    play.onClick.AddListener([&] { recorder.calls.push_back("code"); });

    // Clears what code has added. The calls that come from the content belong to the template and
    // stay, so the first three entries are still expected.
    play.onClick.RemoveAllListeners();
    play.Click();

    const std::vector<std::string> expected = {"wired", "level 3", "volume 2.000000"};
    EXPECT_EQ(recorder.calls, expected);
}

TEST(UIButton, ACopyCallsItsOwnCopyWithTheSameArguments) {
    UIWorld world;
    GameObject& original = world.Place("Menu");
    // Copies the object in the scene, not the template. The button's calls point at a recorder
    // inside the copied tree, so they must be redirected to the recorder in the copy; otherwise
    // the click would show up in the original.
    GameObject& copy = Object::Instantiate(original);

    ButtonIn(copy, "bPlay").Click();

    EXPECT_TRUE(RecorderIn(original).calls.empty());
    const std::vector<std::string> expected = {"wired", "level 3", "volume 2.000000"};
    EXPECT_EQ(RecorderIn(copy).calls, expected);
}

TEST(UIButton, ABrokenWiredCallIsReportedAndTheOthersStillRun) {
    UIWorld world;
    // Opened before the template is placed, because the wrong argument is reported during loading.
    // The missing method is reported only when the click looks for it.
    LogCapture log;
    GameObject& canvas = world.Place("MiswiredButton");

    // The argument of the wrong kind is named where the content gives it.
    EXPECT_TRUE(
        log.Contains("MiswiredButton.json: /children/1/components/1/onClick/1/argument", LogLevel::Error));

    ButtonIn(canvas, "bBroken").Click();

    EXPECT_TRUE(log.Contains("\"NoSuchMethod\": no component on Canvas/Recorder declares that method",
                             LogLevel::Error));
    // The call whose argument had the wrong kind still runs, with an empty text. The one without a
    // method adds nothing, and neither prevents the last call.
    const std::vector<std::string> expected = {"", "still runs"};
    EXPECT_EQ(RecorderIn(canvas).calls, expected);
}

TEST(UIButton, IgnoresClicksUnlessInteractableEnabledAndActive) {
    struct Case {
        const char* name;
        // Takes the button out of use in one way; it is applied after the listener has been added,
        // so the listener is there and must stay silent.
        std::function<void(Button&)> disable;
    };
    const std::vector<Case> cases = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
        {"inactive object", [](Button& b) { b.gameObject().SetActive(false); }},
        {"inactive parent", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the change made to the button would carry over to the
        // next.
        UIWorld world;
        GameObject& canvas = world.Place("Menu");
        Button& play = ButtonIn(canvas, "bPlay");
        int codeClicks = 0;
        play.onClick.AddListener([&] { ++codeClicks; });
        c.disable(play);
        LogCapture log;  // clicking an inactive button by path is reported; that is not under test here

        // Both routes are tried: the click on the button itself and the one that finds it by path.
        // Neither may reach the code listener or the wired calls.
        play.Click();
        world.ui().ClickButton("Canvas/bPlay");

        EXPECT_EQ(codeClicks, 0);
        EXPECT_TRUE(RecorderIn(canvas).calls.empty());
    }
}

TEST(UISystem, ClickButtonFindsButtonsInTheSceneAndAmongKeptObjects) {
    UIWorld world;
    GameObject& menu = world.Place("Menu");
    GameObject& kept = world.Place("Menu");
    // Both copies are called "Canvas" at first. The new name makes the two paths lead to different
    // buttons.
    kept.SetName("Services");
    // Takes the object out of the scene that is unloaded with a scene change, so searching the
    // scene alone would miss it.
    Object::DontDestroyOnLoad(&kept);

    EXPECT_TRUE(world.ui().ClickButton("Canvas/bPlay"));
    EXPECT_TRUE(world.ui().ClickButton("Services/bPlay"));

    // Three wired calls each; a click that reached the wrong menu would show as six and none.
    EXPECT_EQ(RecorderIn(menu).calls.size(), 3u);
    EXPECT_EQ(RecorderIn(kept).calls.size(), 3u);
}

TEST(UISystem, ClickButtonNamesThePathWhenNoActiveButtonIsThere) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"Canvas/bMissing", "no object at that path"},
        {"Nowhere/bPlay", "no object at that path"},
        {"Canvas/Recorder", "the object has no button"},
        {"Canvas/bHidden", "the button is not active"},
    };
    UIWorld world;
    GameObject& canvas = world.Place("Menu");
    // A copy of a working button, so that being inactive is the one thing that keeps it from being
    // clicked.
    GameObject& hidden = Object::Instantiate(ButtonIn(canvas, "bPlay").gameObject(), &canvas.transform());
    hidden.SetName("bHidden");
    hidden.SetActive(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each path, so a message from an earlier case cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(world.ui().ClickButton(c.path));
        EXPECT_TRUE(log.Contains("UI click \"" + std::string(c.path) + "\": " + c.reason, LogLevel::Error));
    }
    EXPECT_TRUE(RecorderIn(canvas).calls.empty());
}

TEST(UISystem, NonInteractableButtonTakesNoClickAndLogsNoError) {
    UIWorld world;
    GameObject& canvas = world.Place("Menu");
    ButtonIn(canvas, "bPlay").SetInteractable(false);
    LogCapture log;

    // The result is false as for a missing button, but without an error: a button that is switched
    // off for the moment is a normal state of the game, not a wrong path.
    EXPECT_FALSE(world.ui().ClickButton("Canvas/bPlay"));

    EXPECT_TRUE(log.lines().empty());
}

// A canvas scaled by 2 (a 1000 x 2000 screen laid out for 500 x 1000) holding, in hierarchy order:
// "Under" (canvas 150..350 x 400..600), "Over" overlapping its right half (250..450 x 400..600) and,
// inside a panel inset by 50 on each side, "Corner" pinned to the panel's lower-left corner
// (60..110 x 70..120). Screen rectangles are twice those.
struct HitScene {
    // Needs a world with a screen of 1000 x 2000. Width and height are then both twice the
    // reference, so the scale is 2 however the scaler weighs them.
    explicit HitScene(TestWorld& world) {
        auto& root = GameObject::Create("Canvas");
        canvas = &root.AddComponent<Canvas>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({500, 1000});
        // The canvas centre is (250, 500) and a button reaches 100 to each side, hence 150..350 x
        // 400..600. "Over" is 100 further right and comes later among the children, which puts it
        // on top.
        under = &AddButton(root, "Under", {0, 0});
        over = &AddButton(root, "Over", {100, 0});
        auto& panel = GameObject::Create("Panel", &root.transform());
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.SetAnchorMin({0, 0});
        panelRect.SetAnchorMax({1, 1});
        // With the anchors at the parent's corners the size is the parent's plus this value: 500 -
        // 100 = 400 by 1000 - 100 = 900, centred, so 50 is left free on each side.
        panelRect.SetSizeDelta({-100, -100});
        corner = &AddButton(panel, "Corner", {10, 20});
        auto& cornerRect = *corner->GetComponent<RectTransform>();
        // Anchors and pivot both go to the lower-left corner, so the position counts from there:
        // the panel begins at (50, 50), and adding (10, 20) gives (60, 70). The size below
        // replaces the 200 x 200 from AddButton.
        cornerRect.SetAnchorMin({0, 0});
        cornerRect.SetAnchorMax({0, 0});
        cornerRect.SetPivot({0, 0});
        cornerRect.SetSizeDelta({50, 50});
        world.Frames(1);
    }

    static Button& AddButton(GameObject& parent, const std::string& name, Vector2 anchoredPosition) {
        auto& object = GameObject::Create(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(anchoredPosition);
        rect.SetSizeDelta({200, 200});
        auto& button = object.AddComponent<Button>();
        // The button refers to its image, and through it the image's raycast setting decides
        // whether the button takes touches.
        button.SetImage(&object.AddComponent<Image>());
        return button;
    }

    // The objects belong to the world; these pointers are valid only as long as it is, so the
    // scene is declared after the world.
    Canvas* canvas = nullptr;
    Button* under = nullptr;
    Button* over = nullptr;
    Button* corner = nullptr;
};

TEST(UISystem, ButtonAtFindsTheTopmostButtonThatTakesTouches) {
    struct Case {
        const char* name;
        // Alters the finished scene before the search; an empty function leaves it as built.
        std::function<void(HitScene&)> change;
        Vector2 screenPoint;
        const char* expected;  // none: no button
    };
    // Halve a point to get canvas units. (600, 1000) is (300, 500), inside both "Under" and
    // "Over". (120, 140) is (60, 70), exactly the lower-left corner of "Corner", which counts as
    // inside; (220, 240) is (110, 120), its upper-right corner, which does not. So two buttons
    // side by side never both claim their common edge.
    const std::vector<Case> cases = {
        {"under alone", {}, {400, 1000}, "Under"},
        {"overlap: later is on top", {}, {600, 1000}, "Over"},
        {"over alone", {}, {850, 1000}, "Over"},
        {"nested anchors and pivot", {}, {150, 200}, "Corner"},
        {"lower-left edge belongs to it", {}, {120, 140}, "Corner"},
        {"upper-right edge does not", {}, {220, 240}, nullptr},
        {"inside the panel only", {}, {300, 300}, nullptr},
        {"not interactable lets touches through",
         [](HitScene& s) { s.over->SetInteractable(false); },
         {600, 1000},
         "Under"},
        {"image not a raycast target",
         [](HitScene& s) { s.over->image()->SetRaycastTarget(false); },
         {600, 1000},
         "Under"},
        {"inactive", [](HitScene& s) { s.over->gameObject().SetActive(false); }, {600, 1000}, "Under"},
        {"canvas disabled", [](HitScene& s) { s.canvas->SetEnabled(false); }, {400, 1000}, nullptr},
        {"moved by its transform",
         [](HitScene& s) {
             // Moves the object through its plain transform, leaving anchors and size alone. The
             // search must use the place where the button really is, not only the layout values.
             s.corner->transform().SetLocalPosition({-10000, 0, 0});
         },
         {150, 200},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world([](WorldSettings& s) {
            s.screenWidth = 1000;
            s.screenHeight = 2000;
        });
        HitScene scene(world);
        if (c.change) c.change(scene);

        Ref<Button> found = world.world().System<UISystem>().ButtonAt(c.screenPoint);

        if (c.expected) {
            // Ends the case here if nothing was found, because the next line looks into the
            // button.
            ASSERT_TRUE(found);
            EXPECT_EQ(found->name(), c.expected);
        } else {
            // The name is read only if the check fails, that is, when there is a button; on
            // success the pointer is empty and the message is not evaluated.
            EXPECT_FALSE(found) << found->name();
        }
    }
}

TEST(UICanvasScaler, MatchesWidthHeightOrABlendOnALogScale) {
    struct Case {
        int screenWidth, screenHeight;
        // 0 follows the width, 1 the height. Values outside are limited to that range: 3 acts like
        // 1 and gives the height's ratio of 1.
        float match;
        // With a width ratio of 2 and a height ratio of 1, a match of 0.5 gives 2 to the power
        // 0.5, about 1.414, where a plain average would give 1.5. When both ratios are equal, as
        // with 621 x 1344, the match makes no difference.
        float expected;
    };
    // Against a layout made for 1242 x 2688.
    const std::vector<Case> cases = {
        {1242, 2688, 0.0f, 1.0f}, {2484, 2688, 0.0f, 2.0f},
        {2484, 2688, 1.0f, 1.0f}, {2484, 2688, 0.5f, std::sqrt(2.0f)},
        {621, 1344, 0.69f, 0.5f}, {2484, 2688, 3.0f, 1.0f},
    };
    TestWorld world;
    auto& root = GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1242, 2688});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + " match " +
                     std::to_string(c.match));
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        scaler.SetMatchWidthOrHeight(c.match);

        // Read straight after the change, with no frame in between, so the scale must already be
        // up to date.
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
        // The canvas keeps the shape of the screen, measured in its own units: 2484 pixels at a
        // scale of 2 are 1242 units.
        EXPECT_NEAR(canvas.size().x, c.screenWidth / c.expected, 1e-2f);
    }
}

TEST(UICanvasScaler, AnUnusableReferenceIsRefused) {
    TestWorld world;
    auto& root = GameObject::Create("Canvas");
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({621, 1344});
    LogCapture log;

    // A width of zero cannot be divided by. The call is refused as a whole, so the valid height is
    // not taken over either, and the scale stays at 1242 / 621 = 2.
    scaler.SetReferenceResolution({0, 2688});

    EXPECT_TRUE(log.Contains("reference resolution", LogLevel::Error));
    EXPECT_EQ(scaler.referenceResolution(), Vector2(621, 1344));
    EXPECT_NEAR(scaler.scaleFactor(), 2.0f, 1e-5f);
}

TEST(UIRectTransform, OffsetsMoveOneCornerAndStretchedAnchorsFollowTheParent) {
    TestWorld world;  // 1242 x 2688, no scaler
    auto& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    auto& child = GameObject::Create("Panel", &root.transform());
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetPivot({0.25f, 0.5f});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({100, 40});
    // The lower-left offset is the position minus pivot times size: 10 - 0.25 x 100 = -15 and 20 -
    // 0.5 x 40 = 0. The upper-right one adds the size to that.
    EXPECT_EQ(rect.offsetMin(), Vector2(-15, 0));
    EXPECT_EQ(rect.offsetMax(), Vector2(85, 40));

    // Moving one corner must keep the other in place, so the size grows: from -35 to 85 is 120,
    // and from -10 to 40 is 50. The position has to shift along with it, because the pivot sits at
    // a fixed share of the size.
    rect.SetOffsetMin({-35, -10});
    EXPECT_EQ(rect.offsetMax(), Vector2(85, 40));
    EXPECT_EQ(rect.sizeDelta(), Vector2(120, 50));
    rect.SetOffsetMax({95, 40});
    EXPECT_EQ(rect.offsetMin(), Vector2(-35, -10));
    EXPECT_EQ(rect.sizeDelta(), Vector2(130, 50));

    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // Stretched over the whole canvas, the size is the parent's plus the delta: 1242 - 42 = 1200
    // and 2688 - 88 = 2600.
    rect.SetSizeDelta({-42, -88});
    const Rect local = rect.rect();
    EXPECT_EQ(local.size(), Vector2(1200, 2600));
    // The rectangle is measured from the pivot, so it starts at -0.25 x 1200 and -0.5 x 2600,
    // wherever the object is.
    EXPECT_EQ(local.min(), Vector2(-300, -1300));
}

TEST(UISprite, IsReadFromAPngHeaderAndABrokenFileIsNamed) {
    UIWorld world;
    GameObject& canvas = world.Place("Menu");
    Image* image = canvas.transform().Find("bPlay")->gameObject().GetComponent<Image>();
    // The template names the sprite, so it must be there once the menu is placed. The size below
    // is that of the PNG file itself, not of the button.
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->width(), 64);
    EXPECT_EQ(image->sprite()->height(), 32);
    LogCapture log;

    // A broken file yields no sprite rather than an empty one, and the message says which file it
    // was.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Broken"), nullptr);

    EXPECT_TRUE(log.Contains("Broken.png: not a PNG image", LogLevel::Error));
}

TEST(UIImage, FillAmountStaysWithinZeroAndOne) {
    TestWorld world;
    auto& image = GameObject::Create("Gauge").AddComponent<Image>();
    // Each pair is the value given and the value kept: one inside the range, one above it and one
    // below.
    for (const auto& [given, kept] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {1.7f, 1}, {-2, 0}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept) << given;
    }
}

TEST(UIValueWidgets, RaiseValueChangedOncePerRealChange) {
    TestWorld world;
    auto& object = GameObject::Create("Widgets");
    std::vector<std::string> raised;

    auto& toggle = object.AddComponent<Toggle>();
    toggle.onValueChanged.AddListener([&](bool on) { raised.push_back(on ? "toggle on" : "toggle off"); });
    toggle.SetIsOn(true);  // already on
    // The toggle starts switched on, so this is its first real change and the first event.
    toggle.SetIsOn(false);

    auto& dropdown = object.AddComponent<Dropdown>();
    dropdown.onValueChanged.AddListener(
        [&](int index) { raised.push_back("option " + std::to_string(index)); });
    // Adding options raises nothing: the value was 0 and still is, now standing for the first
    // option.
    dropdown.AddOptions({"control", "B", "C"});
    dropdown.SetValue(2);
    // Limited to the last option, index 2, which is already selected, so no second event follows.
    dropdown.SetValue(9);  // past the end: stays on the last option
    // Puts the value back to 0 without an event, which is why "option 0" is not among the expected
    // entries.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);

    auto& input = object.AddComponent<InputField>();
    auto& label = GameObject::Create("Label", &object.transform()).AddComponent<Text>();
    // The field passes its text on to this label, so the label must show the new text after
    // SetText.
    input.SetTextComponent(&label);
    input.onValueChanged.AddListener([&](const std::string& text) { raised.push_back("text " + text); });
    input.SetText("1.5");
    // The same text again is no change and raises nothing.
    input.SetText("1.5");

    const std::vector<std::string> expected = {"toggle off", "option 2", "text 1.5"};
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(label.text(), "1.5");
}

TEST(UITouchScreenKeyboard, StaysOpenUntilCodeClosesIt) {
    TestWorld world;
    auto keyboard = TouchScreenKeyboard::Open("name");
    // No user types or dismisses it here, so passing frames alone must not close it.
    world.Frames(3);
    EXPECT_TRUE(keyboard->active());
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Visible);

    keyboard->SetText("typed");
    keyboard->Close(TouchScreenKeyboard::Status::Done);
    // From the first Close on, text and status are final. This text and the second Close are
    // ignored, so the caller still reads what was typed and "Done", not "Canceled".
    keyboard->SetText("after closing");
    keyboard->Close(TouchScreenKeyboard::Status::Canceled);

    EXPECT_FALSE(keyboard->active());
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(keyboard->text(), "typed");
}

TEST(UITouchScreenKeyboard, RefusesVisibleAsAWayToClose) {
    TestWorld world;
    auto keyboard = TouchScreenKeyboard::Open("");
    LogCapture log;

    // Visible describes an open keyboard, so closing with it would contradict itself. The call is
    // reported and changes nothing.
    keyboard->Close(TouchScreenKeyboard::Status::Visible);

    EXPECT_TRUE(log.Contains("TouchScreenKeyboard.Close", LogLevel::Error));
    EXPECT_TRUE(keyboard->active());
}

}  // namespace
}  // namespace engine
