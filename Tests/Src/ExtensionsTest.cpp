// The extension toolbox: JSON arrays, arrays, numbers and texts, look-ups and bulk changes in a
// hierarchy, renderers, textures and sprites, rectangle and transform resets, and the easing curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Effects/Material.h"
#include "Effects/MeshRenderer.h"
#include "Engine/Content/RenderTexture.h"
#include "Engine/Content/Texture2D.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"
#include "Src/Scripts/Extensions/JsonUtilityArray.h"
#include "Src/Scripts/Extensions/OVTransformExtensions.h"
#include "Src/Scripts/Extensions/OvArrayExtensions.h"
#include "Src/Scripts/Extensions/OvFloatExtensions.h"
#include "Src/Scripts/Extensions/OvGameObjectExtensions.h"
#include "Src/Scripts/Extensions/OvIntegerExtensions.h"
#include "Src/Scripts/Extensions/OvRectTransformExtensions.h"
#include "Src/Scripts/Extensions/OvRendererExtensions.h"
#include "Src/Scripts/Extensions/OvSpriteExtensions.h"
#include "Src/Scripts/Extensions/OvStringExtensions.h"
#include "Src/Scripts/Extensions/OvTexture2DExtensions.h"
#include "Src/Scripts/Utils/UtilsEase.h"
#include "Tween/Tweens.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using engine::testing::TestWorld;

// Absolute tolerance for floats that went through hierarchy or easing arithmetic, where rounding
// makes exact equality too strict.
constexpr float kNear = 1e-4f;

// ---- JSON arrays -------------------------------------------------------------------------------

struct Reward {
    std::string name;
    int amount = 0;
    // Lets EXPECT_EQ compare whole vectors of rewards after the round trip.
    bool operator==(const Reward&) const = default;
    // Serves both directions, so the names written are the names looked for when reading. The
    // expected text below has the fields in this order, name before amount.
    void Reflect(engine::Reflector& r) {
        r.Field("name", name);
        r.Field("amount", amount);
    }
};

TEST(ExtensionJsonArray, WritesTheBareArrayAndReadsItBack) {
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{3, -1, 7}), "[3,-1,7]");
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<std::string>{"a b", "\"q\""}), R"(["a b","\"q\""])");

    const std::vector<Reward> rewards{{"Coins", 50}, {"Skin \"7\"", 1}};
    const std::string text = JsonUtilityArray::ToJson(rewards);
    EXPECT_EQ(text, R"([{"name":"Coins","amount":50},{"name":"Skin \"7\"","amount":1}])");
    EXPECT_EQ(JsonUtilityArray::FromJson<Reward>(text), rewards);

    const std::vector<float> fractions{0.1f, -2.5f, 1e-7f};
    // Floats are written with just enough digits to read back as the same value: 0.1f becomes 0.1
    // with no trailing digits, yet the comparison after the round trip is exact, without a
    // tolerance.
    EXPECT_EQ(JsonUtilityArray::ToJson(fractions), "[0.1,-2.5,1e-07]");
    EXPECT_EQ(JsonUtilityArray::FromJson<float>(JsonUtilityArray::ToJson(fractions)), fractions);
    EXPECT_EQ(JsonUtilityArray::FromJson<int>(" [ 4 , 5 ] "), (std::vector<int>{4, 5}));
}

TEST(ExtensionJsonArray, BrokenTextGivesAnErrorLineAndNoElements) {
    LogCapture log;
    // A missing closing bracket loses the whole array, including the 1 and 2 before the break.
    EXPECT_TRUE(JsonUtilityArray::FromJson<int>("[1, 2").empty());
    EXPECT_TRUE(log.Contains("JsonUtility.FromJson", LogLevel::Error));

    log.Clear();
    const auto mixed = JsonUtilityArray::FromJson<int>(R"([1, "two"])");
    // A wrong element keeps its place with the value 0, so the elements after it would not shift.
    // The size is asserted because the next lines index into the result.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0], 1);
    EXPECT_EQ(mixed[1], 0);
    // The path puts the array under /data, a level the caller's text does not have, and 1 is the
    // zero-based index of "two".
    EXPECT_TRUE(log.Contains("/data/1: expected an integer", LogLevel::Error));

    log.Clear();
    EXPECT_TRUE(JsonUtilityArray::FromJson<int>(R"({"a":1})").empty());
    EXPECT_TRUE(log.Contains("/data: expected a list", LogLevel::Error));
}

// ---- Arrays ------------------------------------------------------------------------------------

TEST(ExtensionArrays, ShufflesArePermutationsOfAFreshDefaultSeededGenerator) {
    std::vector<int> numbers(20);
    // Distinct ascending values, so that a changed order is visible and a lost or doubled element
    // fails the permutation check.
    for (int i = 0; i < 20; ++i) numbers[static_cast<size_t>(i)] = i;
    const std::vector<int> original = numbers;

    const std::vector<int> shuffled = OvArrayExtensions::Random(numbers);
    EXPECT_EQ(numbers, original);
    // Holds on every run because the seed is fixed; with a random seed a shuffle could, rarely,
    // return the original order.
    EXPECT_NE(shuffled, original);
    EXPECT_TRUE(std::ranges::is_permutation(shuffled, original));
    // Every shuffle starts from the same seed, so the same length shuffles the same way.
    EXPECT_EQ(OvArrayExtensions::Random(numbers), shuffled);

    // Shuffles in place and hands back the same vector. It ends equal to the copy made by Random
    // because numbers is still in its original order here and both start from the same seed.
    std::vector<int>& self = OvArrayExtensions::RandomSelf(numbers);
    EXPECT_EQ(&self, &numbers);
    EXPECT_EQ(numbers, shuffled);

    // Lengths 0 and 1 leave nothing to swap and must come back unchanged.
    std::vector<int> none;
    std::vector<int> one{9};
    EXPECT_TRUE(OvArrayExtensions::RandomSelf(none).empty());
    EXPECT_EQ(OvArrayExtensions::RandomSelf(one), std::vector<int>{9});
}

TEST(ExtensionArrays, RemoveAtCopiesBothSidesOfTheIndex) {
    const std::vector<char> letters{'a', 'b', 'c', 'd'};
    struct Case {
        int index;
        std::vector<char> expected;
    };
    // First, inner and last index: at 0 the part before the index is empty, at 3 the part after
    // it.
    for (const Case& c : {Case{0, {'b', 'c', 'd'}}, Case{2, {'a', 'b', 'd'}}, Case{3, {'a', 'b', 'c'}}}) {
        EXPECT_EQ(OvArrayExtensions::RemoveAt(letters, c.index), c.expected) << "index " << c.index;
    }
    EXPECT_EQ(letters.size(), 4u);

    LogCapture log;
    // 4 is one past the last element and -1 one before the first. Both give back an unchanged copy
    // and write one line, hence the count of 2.
    EXPECT_EQ(OvArrayExtensions::RemoveAt(letters, 4), letters);
    EXPECT_EQ(OvArrayExtensions::RemoveAt(letters, -1), letters);
    EXPECT_EQ(log.Count("outside an array of 4 elements"), 2u);
}

TEST(ExtensionArrays, RemoveDisableKeepsEnabledComponentsInOrder) {
    TestWorld world;
    auto& object = GameObject::Create("Labels");
    auto& first = object.AddComponent<engine::Text>();
    auto& off = object.AddComponent<engine::Text>();
    auto& third = object.AddComponent<engine::Text>();
    auto& gone = object.AddComponent<engine::Text>();
    off.SetEnabled(false);
    // The list is built before gone is destroyed, so the filter meets a reference to a destroyed
    // component as well as a disabled one, and has to drop both.
    const std::vector<engine::Ref<engine::Text>> labels{&first, &off, &third, &gone};
    engine::Object::Destroy(&gone);
    world.Frames(1);

    const auto enabled = OvArrayExtensions::RemoveDisable(labels);
    EXPECT_EQ(enabled, (std::vector<engine::Ref<engine::Text>>{&first, &third}));
    // The same filter works on plain pointers and keeps the element type. GetComponents itself
    // still returns the disabled component, which is why filtering is needed.
    EXPECT_EQ(OvArrayExtensions::RemoveDisable(object.GetComponents<engine::Text>()),
              (std::vector<engine::Text*>{&first, &third}));
}

// ---- Numbers -----------------------------------------------------------------------------------

TEST(ExtensionNumbers, ToStringTimeTruncatesTowardZero) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // The fraction is dropped first: 75.9 becomes 75, then 75 / 60 = 1 and 75 % 60 = 15. Minutes
    // do not roll over into hours, so 6000 gives 100:00. Both parts of a negative time carry the
    // sign, as -65 / 60 = -1 and -65 % 60 = -5. NaN counts as 0, and values beyond int stop at its
    // limits: 2147483647 = 35791394 * 60 + 7.
    const Case cases[] = {
        {0.0f, "00:00"},        {59.99f, "00:59"},         {75.9f, "01:15"},
        {3600.0f, "60:00"},     {-65.0f, "-01:-05"},       {-0.9f, "00:00"},
        {-5.0f, "00:-05"},      {6000.0f, "100:00"},       {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {1e20f, "35791394:07"}, {-1e20f, "-35791394:-08"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OvFloatExtensions::ToStringTime(c.seconds), c.expected) << c.seconds;
}

TEST(ExtensionNumbers, OrdinalSuffixFollowsTheLastDigits) {
    struct Case {
        int number;
        const char* expected;
    };
    // The last two digits are looked at before the last one: 111 % 100 = 11 and 1013 % 100 = 13
    // take "th", while 103 % 100 = 3 takes "rd". A negative number gets the suffix of its
    // magnitude, so -1 is treated like 1.
    const Case cases[] = {{0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},       {4, "4th"},
                          {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},     {22, "22nd"},
                          {103, "103rd"}, {111, "111th"}, {112, "112th"}, {1013, "1013th"}, {-1, "-1st"}};
    for (const Case& c : cases) EXPECT_EQ(OvIntegerExtensions::ToStringWithSuffix(c.number), c.expected);
}

TEST(ExtensionNumbers, ToDisplayGroupsThousandsWithCommas) {
    struct Case {
        int number;
        const char* expected;
    };
    // 999 and 1000 lie on either side of the first comma. The smallest int has no positive
    // counterpart in int, so code that negates it before grouping the digits would overflow.
    const Case cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1,000"},
        {-1234, "-1,234"}, {1234567, "1,234,567"}, {std::numeric_limits<int>::min(), "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(OvIntegerExtensions::ToDisplay(c.number), c.expected);
}

// ---- Texts -------------------------------------------------------------------------------------

TEST(ExtensionStrings, ToColorReadsHtmlColoursQuietly) {
    LogCapture log;
    // With eight digits the last pair is alpha: hex 80 is 128, so the alpha is 128 / 255.
    EXPECT_EQ(OvStringExtensions::ToColor("#FF000080"), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(OvStringExtensions::ToColor("blue"), Color::blue());
    // Unreadable text gives clear and no log line, so a caller that must tell a bad text from a
    // transparent colour has to check the text itself.
    EXPECT_EQ(OvStringExtensions::ToColor("not a colour"), Color::clear());
    EXPECT_EQ(OvStringExtensions::ToColor(""), Color::clear());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ExtensionStrings, CaseChangesAndSpacing) {
    struct Case {
        const char* text;
        const char* capitalized;
        const char* spaced;
        const char* camel;
        const char* enumText;
    };
    // A space is put before a capital that follows a lower-case letter: RedCard splits, but the
    // capitals in HTTPServer stay together and the Y in x9Y follows a digit. The enum text is the
    // spaced form in lower case with its first letter raised, so "super Shot Time UI" becomes
    // "Super shot time ui". Camel case lowers just the first letter, giving hTTPServer, and joins
    // words at spaces by raising the letter after them.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"a", "A", "a", "a", "A"},
        {"RedCard", "RedCard", "Red Card", "redCard", "Red card"},
        {"red card", "Red card", "red card", "redCard", "Red card"},
        {"superShotTimeUI", "SuperShotTimeUI", "super Shot Time UI", "superShotTimeUI", "Super shot time ui"},
        {"HTTPServer", "HTTPServer", "HTTPServer", "hTTPServer", "Httpserver"},
        {"x9Y", "X9Y", "x9Y", "x9Y", "X9y"},
    };
    for (const Case& c : cases) {
        // Names the input in a failure message, since four conversions are checked in one loop.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OvStringExtensions::ToCapitalize(c.text), c.capitalized);
        EXPECT_EQ(OvStringExtensions::AddSpacesToSentence(c.text), c.spaced);
        EXPECT_EQ(OvStringExtensions::ToCamelCase(c.text), c.camel);
        EXPECT_EQ(OvStringExtensions::EnumToString(c.text), c.enumText);
    }
    // Spaces at the ends or doubled have no defined result, but must not break anything.
    EXPECT_EQ(OvStringExtensions::ToCamelCase(" two  spaces "), "twoSpaces");
}

// ---- Scene objects -----------------------------------------------------------------------------

class ExtensionGameObjects : public ::testing::Test {
protected:
    GameObject& Child(GameObject& parent, const char* name) {
        return GameObject::Create(name, &parent.transform());
    }
    // Several objects in the look-up test are named Target, so a bare name could not tell which
    // one was found; the path can.
    static std::vector<std::string> Paths(const std::vector<GameObject*>& objects) {
        std::vector<std::string> paths;
        for (const auto* object : objects) paths.push_back(engine::testing::PathOf(*object));
        return paths;
    }

    // A fixture member, so it is built before a test body calls GameObject::Create, which takes no
    // world as an argument.
    TestWorld world;
};

TEST_F(ExtensionGameObjects, RecursiveLookUpsGoDepthFirstAndStopBelowAMatch) {
    // Root (named like the target, which never counts)
    //   Branch / Target / Target     (a match below a match)
    //   Target                       (inactive)
    //   Doomed / Target              (destroyed)
    auto& root = GameObject::Create("Target");
    auto& branch = Child(root, "Branch");
    auto& deep = Child(branch, "Target");
    Child(deep, "Target");
    auto& shallow = Child(root, "Target");
    // Inactive on purpose: the look-ups have to find it all the same.
    shallow.SetActive(false);
    auto& doomed = Child(root, "Doomed");
    Child(doomed, "Target");
    // The destruction is given a frame before the look-ups run, so that Doomed and the Target
    // below it are gone from the results.
    engine::Object::Destroy(&doomed);
    world.Frames(1);

    // Depth first means that Branch is searched to its end before the root's next child, so deep
    // is found ahead of shallow although it lies one level lower.
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameRec(root, "Target"), &deep);
    // Target/Branch/Target/Target is absent because the search does not go on below a match. The
    // root shares the name and is not listed either, as the search begins with its children.
    EXPECT_EQ(Paths(OvGameObjectExtensions::GetChildGameObjectsByNameRec(root, "Target")),
              (std::vector<std::string>{"Target/Branch/Target", "Target/Target"}));
    // Looks at direct children, so it passes over deep, which sits under Branch, and returns the
    // inactive shallow.
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByName(root, "Target"), &shallow);
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameStart(root, "Bra"), &branch);
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameRec(branch, "Target"), &deep);
}

TEST_F(ExtensionGameObjects, LookUpsThatFindNothingReportUnlessTold) {
    auto& root = GameObject::Create("Root");
    // Leaf is a grandchild of the root, out of reach for the two look-ups that stop at direct
    // children. They therefore fail on a name that does exist further down.
    Child(Child(root, "Branch"), "Leaf");

    LogCapture log;
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameRec(root, "Nope"), nullptr);
    EXPECT_TRUE(OvGameObjectExtensions::GetChildGameObjectsByNameRec(root, "Nope").empty());
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByName(root, "Leaf"), nullptr);
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameStart(root, "Leaf"), nullptr);
    // Two look-ups per name: both recursive ones miss Nope, and the direct one and the prefix one
    // miss Leaf. Each miss writes one line.
    EXPECT_EQ(log.Count("Root do not have object Nope"), 2u);
    EXPECT_EQ(log.Count("Root do not have object Leaf"), 2u);
    EXPECT_TRUE(log.Contains("Root do not have object Leaf", LogLevel::Error));

    // Without this the lines from the first half would fail the final check for an empty log.
    log.Clear();
    // The false argument silences the report and leaves the result as it was: null, or an empty
    // list.
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameRec(root, "Nope", false), nullptr);
    EXPECT_TRUE(OvGameObjectExtensions::GetChildGameObjectsByNameRec(root, "Nope", false).empty());
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByName(root, "Nope", false), nullptr);
    EXPECT_EQ(OvGameObjectExtensions::GetChildGameObjectByNameStart(root, "Nope", false), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ExtensionGameObjects, AddedChildrenKeepTheirPlacement) {
    auto& parent = GameObject::Create("Parent");
    // A parent off the origin and twice the size makes keeping the world placement and keeping the
    // local one give different numbers.
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});

    GameObject& plain = OvGameObjectExtensions::AddGameObject(parent, "Plain");
    EXPECT_EQ(plain.name(), "Plain");
    EXPECT_EQ(plain.transform().parent(), &parent.transform());
    // Plain keeps its world placement, so its local values make up for the parent: a local scale
    // of 0.5 under a parent scale of 2 gives a world scale of 1.
    EXPECT_LT(Vector3::Distance(plain.transform().position(), Vector3::zero()), kNear);
    EXPECT_LT(Vector3::Distance(plain.transform().lossyScale(), Vector3::one()), kNear);

    GameObject& widget = OvGameObjectExtensions::AddGameObjectRT(parent, "Widget", 30, 40);
    EXPECT_EQ(widget.transform().parent(), &parent.transform());
    // Widget keeps its local placement instead: local zero puts it at the parent's position, and
    // it takes on the parent's scale.
    EXPECT_LT(Vector3::Distance(widget.transform().localPosition(), Vector3::zero()), kNear);
    EXPECT_LT(Vector3::Distance(widget.transform().localScale(), Vector3::one()), kNear);
    // Asserted, not just expected, because the next lines dereference the component.
    ASSERT_NE(widget.GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_EQ(widget.GetComponent<engine::RectTransform>()->sizeDelta().x, 30);
    EXPECT_EQ(widget.GetComponent<engine::RectTransform>()->sizeDelta().y, 40);
    // Without a size the width is 100.
    EXPECT_EQ(OvGameObjectExtensions::AddGameObjectRT(parent, "Default")
                  .GetComponent<engine::RectTransform>()
                  ->sizeDelta()
                  .x,
              100);
}

TEST_F(ExtensionGameObjects, BulkChangesReachInactiveObjectsBelow) {
    auto& root = GameObject::Create("Root");
    auto& hidden = Child(root, "Hidden");
    // Leaf stays active itself but lies below an inactive object, so a walk that skips inactive
    // children would miss both.
    hidden.SetActive(false);
    auto& leaf = Child(hidden, "Leaf");

    OvGameObjectExtensions::SetLayerRec(root, 5);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(hidden.layer(), 5);
    EXPECT_EQ(leaf.layer(), 5);

    engine::Material old;
    engine::Material replacement;
    auto& own = root.AddComponent<engine::MeshRenderer>();
    // Two slots, so that a change reaching just the first one shows. The number of slots must also
    // stay the same after the change.
    own.SetSharedMaterials({&old, &old});
    auto& below = leaf.AddComponent<engine::MeshRenderer>();
    below.SetSharedMaterial(&old);
    OvGameObjectExtensions::ChangeAllMaterial(root, replacement);
    EXPECT_EQ(own.sharedMaterials(),
              (std::vector<engine::Ref<engine::Material>>{&replacement, &replacement}));
    EXPECT_EQ(below.sharedMaterials(), std::vector<engine::Ref<engine::Material>>{&replacement});
}

TEST_F(ExtensionGameObjects, FadeAllCompletesRunningTweensThenFadesEveryGraphic) {
    auto& root = GameObject::Create("Panel");
    auto& image = root.AddComponent<engine::Image>();
    auto& label = Child(root, "Title").AddComponent<engine::Text>();
    auto& hiddenLabel = Child(root, "Hint").AddComponent<engine::Text>();
    hiddenLabel.gameObject().SetActive(false);

    int completed = 0;
    // Runs for ten seconds and gets a single frame before FadeAll, so it cannot end by itself in
    // this test. SetTarget is what ties it to the image; the two functions alone do not reveal
    // which object they change.
    engine::Tweens::To<Color>([&] { return image.color(); }, [&](const Color& c) { image.SetColor(c); },
                              Color::red(), 10.0f)
        .SetTarget(image)
        .OnComplete([&] { ++completed; });
    world.Frames(1);

    OvGameObjectExtensions::FadeAll(root, 0.0f, 1.0f);
    // The completion happens inside the FadeAll call, with no frame in between. The image
    // therefore jumps to the tween's end colour first and the fade starts from red, which is why
    // it ends at (1, 0, 0, 0).
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(image.color(), Color::red());

    world.Frames(30);  // half way: the object's own image fades too, it does not jump
    // The bounds are wide so that the check shows a fade in progress without fixing its easing. A
    // graphic that jumped to the end or had not started would fall outside them.
    for (const engine::Graphic* graphic : std::vector<const engine::Graphic*>{&image, &label, &hiddenLabel}) {
        EXPECT_GT(graphic->color().a, 0.05f) << graphic->name();
        EXPECT_LT(graphic->color().a, 0.95f) << graphic->name();
    }
    // 30 + 31 = 61 frames, one more than the fade of one second needs, so rounding in the frame
    // times cannot leave it short of its end.
    world.Frames(31);
    EXPECT_EQ(image.color(), Color(1, 0, 0, 0));
    EXPECT_EQ(label.color(), Color(1, 1, 1, 0));
    // The object of this label is inactive, and its fade still runs to the end.
    EXPECT_EQ(hiddenLabel.color().a, 0.0f);
}

// ---- Renderers ---------------------------------------------------------------------------------

TEST(ExtensionRenderers, ColourChangesGoToTheRenderersOwnMaterials) {
    TestWorld world;
    engine::Material shared;
    shared.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto& object = GameObject::Create("Wall");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& neighbour = GameObject::Create("Neighbour").AddComponent<engine::MeshRenderer>();
    // One material sits in both slots and on the neighbour, so a write that reached the shared
    // material would show in three places.
    renderer.SetSharedMaterials({&shared, &shared});
    neighbour.SetSharedMaterial(&shared);

    EXPECT_EQ(OvRendererExtensions::GetOpacity(renderer), 1.0f);
    OvRendererExtensions::SetOpacity(renderer, 0.25f);
    // SetOpacity changes alpha alone; red, green and blue keep the values of the shared material
    // in both slots.
    for (const auto* material : renderer.materials())
        EXPECT_EQ(material->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(OvRendererExtensions::GetOpacity(renderer), 0.25f);
    // The shared material and the neighbour keep their opacity, as the change went to the
    // renderer's own copies.
    EXPECT_EQ(shared.color().a, 1.0f);
    EXPECT_EQ(OvRendererExtensions::GetOpacity(neighbour), 1.0f);

    OvRendererExtensions::SetColor(renderer, Color::green());
    // SetColor replaces alpha along with the rest, so the 0.25 set above is gone.
    for (const auto* material : renderer.materials()) EXPECT_EQ(material->color(), Color::green());
    EXPECT_EQ(shared.color(), Color(0.2f, 0.4f, 0.6f, 1.0f));

    // A renderer with no materials reports opacity 0 and ignores the setter. ChangeAllMaterial
    // replaces the slots that exist and adds none, so the list stays empty.
    auto& bare = GameObject::Create("Bare").AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(OvRendererExtensions::GetOpacity(bare), 0.0f);
    OvRendererExtensions::SetOpacity(bare, 0.5f);
    OvRendererExtensions::ChangeAllMaterial(bare, shared);
    EXPECT_TRUE(bare.sharedMaterials().empty());
}

// ---- Textures and sprites ----------------------------------------------------------------------

std::unique_ptr<engine::Texture2D> Checker(const Color& a, const Color& b) {
    // The sides differ, so a swapped width and height would show, and SetPixels gets 2 * 3 = 6
    // colours. Nothing is applied here; a test that needs that calls Apply itself.
    auto texture = std::make_unique<engine::Texture2D>(2, 3);
    texture->SetPixels({a, b, b, a, a, b});
    return texture;
}

TEST(ExtensionTextures, DuplicateAndReplaceColorChangeOnlyTheReadablePixels) {
    auto source = Checker(Color::red(), Color::blue());
    auto copy = OvTexture2DExtensions::Duplicate(*source);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->height(), 3);
    EXPECT_EQ(copy->GetPixels(), source->GetPixels());
    // Duplicate fills the readable pixels and uploads nothing. A caller that wants to draw the
    // copy has to apply it first.
    EXPECT_EQ(copy->uploadedPixels(), std::vector<Color>(6, Color::clear()));

    // Within the colour tolerance counts as equal; a visible difference does not.
    const Color nearlyRed(1.0f, 0.0f, 0.000001f);
    // Off by 0.01 in one channel, against 0.000001 for the colour above; the tolerance has to lie
    // between the two.
    const Color offRed(1.0f, 0.01f, 0.0f);
    copy->SetPixels({nearlyRed, Color::blue(), offRed, Color::red(), Color::blue(), Color::red()});
    OvTexture2DExtensions::ReplaceColor(*copy, Color::red(), Color::green());
    // Positions 0, 3 and 5 turn green, position 2 keeps its slightly different red, and the blues
    // are left alone.
    const std::vector<Color> expected{Color::green(), Color::blue(), offRed,
                                      Color::green(), Color::blue(), Color::green()};
    EXPECT_EQ(copy->GetPixels(), expected);
    EXPECT_EQ(copy->uploadedPixels(), std::vector<Color>(6, Color::clear()));
    // The copy owns its pixels, so replacing colours in it leaves the source red.
    EXPECT_EQ(source->GetPixels()[0], Color::red());
}

TEST(ExtensionTextures, DuplicateReadableReadsAnUnreadableTextureThroughATemporaryTarget) {
    auto source = Checker(Color::white(), Color::black());
    // Taken before Apply(true), which makes the texture unreadable; afterwards there would be
    // nothing to compare the copy with.
    const std::vector<Color> pixels = source->GetPixels();
    source->Apply(true);
    ASSERT_FALSE(source->isReadable());

    // Plays the part of a render target the caller already has active. The copy goes through a
    // target of its own, so this one must be active again afterwards, with its 4 * 4 = 16 pixels
    // untouched.
    engine::RenderTexture screen(4, 4);
    engine::RenderTexture::SetActive(&screen);
    // Counted before the call so that a temporary target which is not given back shows as a
    // difference.
    const size_t temporaries = engine::RenderTexture::TemporaryCount();

    auto copy = OvTexture2DExtensions::DuplicateReadable(*source);
    EXPECT_TRUE(copy->isReadable());
    EXPECT_EQ(copy->GetPixels(), pixels);
    // Unlike Duplicate, this copy is uploaded as well and can be drawn without a further Apply.
    EXPECT_EQ(copy->uploadedPixels(), pixels);
    EXPECT_EQ(engine::RenderTexture::active(), &screen);
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), temporaries);
    EXPECT_EQ(screen.pixels(), std::vector<Color>(16, Color::clear()));
    // screen is a local object, so leaving it active would hand later tests a pointer to something
    // already destroyed.
    engine::RenderTexture::SetActive(nullptr);

    // The plain duplicate cannot read it: an error line and a blank copy, no crash.
    LogCapture log;
    auto blank = OvTexture2DExtensions::Duplicate(*source);
    // The blank copy still has the size of the source, 6 pixels, so a caller must go by the log to
    // notice the failure.
    EXPECT_EQ(blank->GetPixels(), std::vector<Color>(6, Color::clear()));
    EXPECT_TRUE(log.Contains("is not readable", LogLevel::Error));
}

TEST(ExtensionTextures, SpriteDuplicateCoversItsWholeNewTexture) {
    auto texture = Checker(Color::red(), Color::blue());
    // Copied now because the next line moves the texture into the sprite and leaves this pointer
    // empty.
    const std::vector<Color> pixels = texture->GetPixels();
    // The sprite shows a 1 by 2 part at (1, 1) with its pivot in a corner, values that differ from
    // those the duplicate must have.
    const engine::Sprite sprite(std::move(texture), engine::Rect({1, 1}, {1, 2}), {0, 1});

    const auto copy = OvSpriteExtensions::Duplicate(sprite);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->texture(), nullptr);
    EXPECT_NE(copy->texture(), sprite.texture());
    EXPECT_EQ(copy->texture()->GetPixels(), pixels);
    // The duplicate takes over the pixels but not the framing: its rectangle is the whole 2 by 3
    // texture and its pivot the centre.
    EXPECT_EQ(copy->rect().min(), engine::Vector2(0, 0));
    EXPECT_EQ(copy->rect().size(), engine::Vector2(2, 3));
    EXPECT_EQ(copy->pivot(), engine::Vector2(0.5f, 0.5f));

    LogCapture log;
    // Made from a size alone, this sprite has no texture to copy. The result is null with an error
    // line, so callers must check it.
    const engine::Sprite fromFile(8, 8);
    EXPECT_EQ(OvSpriteExtensions::Duplicate(fromFile), nullptr);
    EXPECT_TRUE(log.Contains("has no texture of pixels", LogLevel::Error));
}

// ---- Rectangles and transforms -----------------------------------------------------------------

TEST(ExtensionRectTransforms, EdgesSetOneOffsetComponentEach) {
    TestWorld world;
    auto& rect = GameObject::Create("Panel").AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the rectangle over its parent, which makes the offsets
    // read as distances from the parent's edges.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // Four different start values, so a setter that touched a second component would be caught by
    // the checks after it.
    rect.SetOffsetMin({1, 2});
    rect.SetOffsetMax({-3, -4});

    OvRectTransformExtensions::SetLeft(rect, 10);
    EXPECT_EQ(rect.offsetMin(), engine::Vector2(10, 2));
    OvRectTransformExtensions::SetBottom(rect, 20);
    EXPECT_EQ(rect.offsetMin(), engine::Vector2(10, 20));
    OvRectTransformExtensions::SetRight(rect, 30);
    // Right and top are stored negated: offsetMax counts from the upper right corner, so a margin
    // of 30 inwards is -30. Left and bottom keep their sign.
    EXPECT_EQ(rect.offsetMax(), engine::Vector2(-30, -4));
    OvRectTransformExtensions::SetTop(rect, 40);
    EXPECT_EQ(rect.offsetMax(), engine::Vector2(-30, -40));
    EXPECT_EQ(rect.offsetMin(), engine::Vector2(10, 20));
}

TEST(ExtensionTransforms, ResetsUnderAMovedTurnedAndScaledParent) {
    TestWorld world;
    auto& parent = GameObject::Create("Parent").transform();
    parent.SetPosition({5, 1, -2});
    // A turned parent with uneven scale makes the world and local resets differ in position,
    // rotation and scale.
    parent.SetEulerAngles({0, 90, 30});
    parent.SetLocalScale({2, 3, 4});
    auto& child = GameObject::Create("Child", &parent).transform();
    child.SetLocalPosition({1, 1, 1});
    child.SetLocalEulerAngles({10, 20, 30});
    child.SetLocalScale({5, 5, 5});

    // Returns the transform it was given, so calls can be chained.
    EXPECT_EQ(&OVTransformExtensions::ResetWorldTransform(child), &child);
    EXPECT_LT(Vector3::Distance(child.position(), Vector3::zero()), kNear);
    // A dot product near 1 means the two unit quaternions describe the same rotation; comparing
    // components exactly would fail on rounding.
    EXPECT_GT(engine::Quaternion::Dot(child.rotation(), engine::Quaternion::identity()), 1 - kNear);
    // It is the local scale that is set to one, even in the world reset, so the parent's (2, 3, 4)
    // still applies to the child.
    EXPECT_EQ(child.localScale(), Vector3::one());

    EXPECT_EQ(&OVTransformExtensions::ResetLocalTransform(child), &child);
    EXPECT_EQ(child.localPosition(), Vector3::zero());
    EXPECT_EQ(child.localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(child.localScale(), Vector3::one());
    // With local position zero the child sits on the parent's own position, (5, 1, -2), no longer
    // at the world origin.
    EXPECT_LT(Vector3::Distance(child.position(), parent.position()), kNear);
}

// ---- Easing ------------------------------------------------------------------------------------

struct Curve {
    const char* name;
    // Plain function pointers let one test body run for each family of curves.
    float (*in)(float);
    float (*out)(float);
    float (*inOut)(float);
    float inAtHalf;  // the In curve at t = 0.5
};

class UtilsEaseCurves : public ::testing::TestWithParam<Curve> {};

TEST_P(UtilsEaseCurves, CurvesMeetTheirEndsAndMirrorEachOther) {
    const Curve& curve = GetParam();
    // The three curves share their end points: 0 stays 0 and 1 stays 1, so a tween starts and ends
    // on its exact values whichever is chosen.
    for (auto* f : {curve.in, curve.out, curve.inOut}) {
        EXPECT_NEAR(f(0.0f), 0.0f, kNear);
        EXPECT_NEAR(f(1.0f), 1.0f, kNear);
    }
    EXPECT_NEAR(curve.in(0.5f), curve.inAtHalf, kNear);
    EXPECT_NEAR(curve.inOut(0.5f), 0.5f, kNear);
    // 0.125 is exact in binary, so the sum meets 0.5 and 1.0 exactly and the loop makes nine
    // passes, both ends included.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        SCOPED_TRACE(t);
        // Out is In turned half a revolution; InOut is In squeezed into the first half.
        EXPECT_NEAR(curve.out(t), 1.0f - curve.in(1.0f - t), kNear);
        // With Quad, t = 0.25 gives In(0.5) / 2 = 0.125 and t = 0.75 gives 1 - In(0.5) / 2 =
        // 0.875. At t = 0.5 the second branch is taken, with 1 - In(1) / 2 = 0.5.
        const float inOut = t < 0.5f ? curve.in(2 * t) / 2 : 1.0f - curve.in(2 - 2 * t) / 2;
        EXPECT_NEAR(curve.inOut(t), inOut, kNear);
    }
    // Just below the switch the first half is used.
    EXPECT_NEAR(curve.inOut(0.4999f), curve.in(0.9998f) / 2, kNear);
}

// The last value of a row is 0.5 raised to the curve's degree: 0.25 for Quad, then half as much
// for each degree up to 0.03125 for Quint. A further family of curves needs one more row here and
// no new test.
INSTANTIATE_TEST_SUITE_P(
    UtilsEase, UtilsEaseCurves,
    ::testing::Values(Curve{"Quad", UtilsEase::InQuad, UtilsEase::OutQuad, UtilsEase::InOutQuad, 0.25f},
                      Curve{"Cubic", UtilsEase::InCubic, UtilsEase::OutCubic, UtilsEase::InOutCubic, 0.125f},
                      Curve{"Quart", UtilsEase::InQuart, UtilsEase::OutQuart, UtilsEase::InOutQuart, 0.0625f},
                      Curve{"Quint", UtilsEase::InQuint, UtilsEase::OutQuint, UtilsEase::InOutQuint,
                            0.03125f}),
    engine::testing::CaseName());

}  // namespace
