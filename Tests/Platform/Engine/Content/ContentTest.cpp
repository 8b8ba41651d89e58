/*
 * Loads templates, scenes, texts and data assets from fixture files and checks what comes back and
 * what is logged. The probe component and the data asset types declared first give those files
 * fields to fill through Reflect(). A table of broken files then drives one parameterised test,
 * and single tests cover overrides, paths, folder listing, caching and unloading. A world has to
 * exist before anything is loaded, so each test creates one first, and a log capture, where used,
 * starts before the loads it watches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/Script.h"
#include "Engine/Runtime/Debug.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

enum class TuningMode { Slow, Fast };

}  // namespace
}  // namespace engine

// Stands outside the namespaces and so names the type in full. The texts follow the order of the
// enumerators, so the second one belongs to Fast.
ENGINE_ENUM_NAMES(engine::TuningMode, "Slow", "Fast")

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;

// A component with one number, so a test can tell from speed which file or override the value came
// from.
class ContentProbe : public Behaviour {
public:
    float speed = 0;
    void Reflect(Reflector& r) override {
        // The base class goes first, so that its own fields are still reflected along with speed.
        Behaviour::Reflect(r);
        r.Field("speed", speed);
    }
};
ENGINE_COMPONENT(ContentProbe, 0)

struct TuningStep {
    // A plain struct without a base class. Its Reflect() isn't virtual and serves as the element
    // type of a list inside an asset.
    std::string label;
    int weight = 0;
    void Reflect(Reflector& r) {
        r.Field("label", label);
        r.Field("weight", weight);
    }
};

// A data asset with a field of each kind that content files give by name or by text.
class ContentTuning : public ScriptableObject {
public:
    TuningMode mode = TuningMode::Slow;
    Vector3 offset;
    Color tint;
    std::vector<TuningStep> steps;
    // A reference to another asset of the same type. It lets the tests check shared loading, an
    // asset that names itself, and an asset kept alive only by another.
    Ref<ContentTuning> next;

    void Reflect(Reflector& r) override {
        ScriptableObject::Reflect(r);
        r.Field("mode", mode);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("steps", steps);
        r.Field("next", next);
    }
};
ENGINE_DATA_ASSET(ContentTuning)

class OtherTuning : public ScriptableObject {};
// Has no fields. It exists as a second data asset type, to ask for a file under the wrong type.
ENGINE_DATA_ASSET(OtherTuning)

std::string FixtureFile(const std::string& relative) {
    // Gives the full path as it appears in error lines. One test also passes it to Load to show
    // that a full path is refused.
    return (testing::EngineFixtures() / relative).string();
}

// Broken content: one error line naming the file and the place, and the game goes on.
struct BrokenContentCase {
    const char* name;
    // A function rather than a result, because the load may run only after the test has created
    // its world and log capture.
    std::function<bool()> load;  // whether something came back
    // Compared as a part of the line, so a case can stop before text that isn't worth fixing in
    // the test.
    std::string error;           // the one error line holds this
    bool yields;
};

// Reduces the load to whether a template came back, which is the form the table needs.
bool LoadsTemplate(const char* path) {
    return Resources::Load<GameObject>(path) != nullptr;
}

// The place in an error has two forms. Text that can't be parsed is located by line and column, as
// in ":3:12:", and nothing loads. A file that parses but has a bad value is located by a path into
// it, as in "/children/0/components/0/speed", where indexes count from 0. There the rest still
// loads, except for a data asset whose type is wrong, which gives nothing.
const BrokenContentCase kBrokenContentCases[] = {
    {"MalformedTemplate", [] { return LoadsTemplate("Content/Broken"); },
     FixtureFile("Content/Broken.json") + ":3:12: malformed JSON", false},
    {"MalformedScene",
     [] {
         World::current().LoadScene("Content/BrokenScene");
         // LoadScene gives no result to test here, so root objects in the active scene stand for
         // success.
         return World::current().activeScene().rootCount() > 0;
     },
     FixtureFile("Content/BrokenScene.json") + ":3:3: malformed JSON", false},
    {"MissingScene",
     [] {
         World::current().LoadScene("Scenes/Nowhere");
         return World::current().activeScene().rootCount() > 0;
     },
     "\"Scenes/Nowhere\"", false},
    {"WrongFieldKind", [] { return LoadsTemplate("Content/WrongKind"); },
     FixtureFile("Content/WrongKind.json") + ": /children/0/components/0/speed: expected a number", true},
    {"NameThatIsNotText", [] { return LoadsTemplate("Content/NameNotText"); },
     FixtureFile("Content/NameNotText.json") + ": /name: expected a string", true},
    {"UnknownComponentType", [] { return LoadsTemplate("Content/UnknownType"); },
     FixtureFile("Content/UnknownType.json") + ": /components/0: unknown component type \"NoSuchComponent\"",
     true},
    {"MissingNestedTemplate", [] { return LoadsTemplate("Content/MissingNested"); },
     FixtureFile("Content/MissingNested.json") + ": /children/0/template: no template \"Content/Nowhere\"",
     true},
    {"NumberTooLargeForADouble", [] { return LoadsTemplate("Content/HugeNumber"); },
     FixtureFile("Content/HugeNumber.json") + ":3:52: malformed JSON: number overflow parsing '1e999'",
     false},
    {"ResourceNameTooLongForTheFileSystem", [] { return LoadsTemplate("Content/LongName"); },
     FixtureFile("Content/LongName.json") + ": /children/0/template: no template \"Content/nnnn", true},
    {"NestingBeyondTheMaximumDepth", [] { return LoadsTemplate("Content/DeepNesting"); },
     FixtureFile("Content/DeepNesting.json") +
         ":1:651: malformed JSON: objects and lists nested deeper than 100",
     false},
    {"DataAssetTypeThatIsNotText",
     [] { return Resources::Load<ContentTuning>("Content/Data/TypeNotText") != nullptr; },
     FixtureFile("Content/Data/TypeNotText.json") + ": /type:", false},
    {"DataAssetOfAnotherType", [] { return Resources::Load<OtherTuning>("Content/Data/Other") != nullptr; },
     FixtureFile("Content/Data/Other.json") + ": /type: not a data asset of type OtherTuning", false},
    {"EnumNumberPastItsNames",
     [] { return Resources::Load<ContentTuning>("Content/Data/ModeOutOfRange") != nullptr; },
     FixtureFile("Content/Data/ModeOutOfRange.json") + ": /mode: expected one of the enumeration's names",
     true},
    {"DataAssetThatNamesItself",
     [] { return Resources::Load<ContentTuning>("Content/Data/Loop") != nullptr; },
     FixtureFile("Content/Data/Loop.json") + ": /next:", true},
};

class EngineBrokenContent : public ::testing::TestWithParam<BrokenContentCase> {};

// Loads each case twice. The first load must log exactly one line, at error level; the second must
// give the same result, so a failed or partial load isn't remembered as something else. The frame
// at the end shows that the world still runs afterwards.
TEST_P(EngineBrokenContent, GivesOneErrorLineNamingTheFileAndThePlace) {
    const auto& c = GetParam();
    TestWorld world;
    LogCapture log;
    EXPECT_EQ(c.load(), c.yields);
    // Stops the test here if the count is wrong, since the next lines index the first entry. The
    // message shows the last line logged, or nothing when there was none.
    ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr(c.error));

    EXPECT_EQ(c.load(), c.yields) << "a second look gives the same";
    world.Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineBrokenContent, ::testing::ValuesIn(kBrokenContentCases),
                         testing::CaseName());

TEST(EngineContent, WhatLoadsBesideABrokenPartKeepsItsFields) {
    TestWorld world;
    // Takes in the error lines these two files are expected to give.
    LogCapture quiet;
    auto* unknown = Resources::Load<GameObject>("Content/UnknownType");
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(unknown->GetComponent<ContentProbe>(), nullptr);
    // This component sits beside the one of unknown type and must keep its value from the file.
    EXPECT_EQ(unknown->GetComponent<ContentProbe>()->speed, 2.0f);

    auto* nested = Resources::Load<GameObject>("Content/MissingNested");
    ASSERT_NE(nested, nullptr);
    // The child whose template wasn't found is still there under its own name, only without the
    // template's content.
    EXPECT_NE(nested->transform().Find("Hole"), nullptr);
}

TEST(EngineContent, ATemplateInstancesChildOfTheSameNameIsChangedAndAnyOtherAdded) {
    TestWorld world;
    auto* racer = Resources::Load<GameObject>("Content/OverriddenChild");
    ASSERT_NE(racer, nullptr);
    ASSERT_EQ(racer->transform().childCount(), 2u) << "the wheel is the template's, the spoiler is new";
    auto& wheel = racer->transform().GetChild(0)->gameObject();
    EXPECT_EQ(wheel.name(), "Wheel");
    // The override's component is merged into the template's own. A count of 2 would mean it had
    // been added beside it.
    EXPECT_EQ(wheel.GetComponents<ContentProbe>().size(), 1u);
    EXPECT_EQ(wheel.GetComponent<ContentProbe>()->speed, 20.0f);
    auto& hub = wheel.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(hub.activeSelf());
    EXPECT_EQ(hub.GetComponent<ContentProbe>()->speed, 3.0f) << "what the change leaves out stays";
    EXPECT_EQ(racer->transform().GetChild(1)->gameObject().GetComponent<ContentProbe>()->speed, 5.0f);
    // Loads the source template afterwards: its wheel still has speed 2, although the instance
    // above has 20.
    EXPECT_EQ(Resources::Load<GameObject>("Content/Probe")
                  ->transform()
                  .Find("Wheel")
                  ->GetComponent<ContentProbe>()
                  ->speed,
              2.0f)
        << "the template itself is untouched";
}

// Something that isn't there is an ordinary answer of null for each kind of asset, unlike a broken
// file, which logs an error.
TEST(EngineContent, MissingOrOutsidePathsGiveNoneWithoutAnError) {
    TestWorld world;
    LogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("Content/Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load<ContentProbe>("Content/Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Content/Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load<ContentTuning>("Content/Nowhere"), nullptr);
    // This path climbs out with ".." and the next one is absolute. Both are treated as not found,
    // so resource paths can't leave their root.
    EXPECT_EQ(Resources::Load<TextAsset>("../Engine/Content/Texts/a"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>(FixtureFile("Content/Texts/a")), nullptr);
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Subfolders are included, with "more/c" after the files beside that folder. The line break at the
// end of each text is part of what was loaded.
TEST(EngineContent, LoadAllGivesTheFolderInPathOrder) {
    TestWorld world;
    std::vector<std::string> seen;
    for (auto* text : Resources::LoadAll<TextAsset>("Content/Texts")) {
        seen.push_back(text->resourcePath() + "=" + text->text());
    }
    EXPECT_THAT(seen, ElementsAre("Content/Texts/a=first\n", "Content/Texts/b=second\n",
                                  "Content/Texts/more/c=third\n"));
}

// A folder named with "." steps lists the same assets under the same paths as its plain name.
TEST(EngineContent, LoadAllNamesAssetsByTheirPlainPathsWhateverTheFolderSpelling) {
    TestWorld world;
    for (const char* folder : {"./Content/Texts", "Content/./Texts/"}) {
        std::vector<std::string> seen;
        for (auto* text : Resources::LoadAll<TextAsset>(folder)) seen.push_back(text->resourcePath());
        EXPECT_THAT(seen, ElementsAre("Content/Texts/a", "Content/Texts/b", "Content/Texts/more/c"))
            << folder;
    }
}

TEST(EngineContent, DataAssetLoadsEveryFieldKind) {
    TestWorld world;
    LogCapture log;
    auto* tuning = Resources::Load<ContentTuning>("Content/Data/Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->name(), "Tuning");
    EXPECT_EQ(tuning->mode, TuningMode::Fast);
    EXPECT_EQ(tuning->offset, Vector3(1, 2.5f, -3));
    EXPECT_EQ(tuning->tint, Color(1, 128 / 255.0f, 0));
    ASSERT_EQ(tuning->steps.size(), 2u);
    EXPECT_EQ(tuning->steps[1].label, "sprint");
    EXPECT_EQ(tuning->steps[1].weight, 3);
    // Must hold before the reference is followed in the next lines.
    ASSERT_TRUE(tuning->next);
    EXPECT_EQ(tuning->next->mode, TuningMode::Slow);
    // The same object, not an equal copy: a reference inside an asset and a direct load share one
    // instance, as do two loads of the same path.
    EXPECT_EQ(tuning->next, Resources::Load<ContentTuning>("Content/Data/Other"));
    EXPECT_EQ(Resources::Load<ContentTuning>("Content/Data/Tuning"), tuning);
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Weak pointers to the control blocks watch the assets without keeping them alive. Strong handles
// exist only for the first text and the tuning, so those and whatever the tuning refers to must
// outlast the first sweep.
TEST(EngineContent, UnloadUnusedAssetsFreesWhatNoHandleHolds) {
    TestWorld world;
    LogCapture quiet;  // the template below names an unknown type
    Ref<TextAsset> held = Resources::Load<TextAsset>("Content/Texts/a");
    std::weak_ptr<ObjectControl> unheld = Resources::Load<TextAsset>("Content/Texts/b")->control();
    std::weak_ptr<ObjectControl> unheldTemplate =
        Resources::Load<GameObject>("Content/UnknownType")->control();
    Ref<ContentTuning> tuning = Resources::Load<ContentTuning>("Content/Data/Tuning");
    std::weak_ptr<ObjectControl> other = tuning->next->control();

    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(unheld.expired());
    EXPECT_TRUE(unheldTemplate.expired());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->text(), "first\n");
    // The held asset is still the one Load returns, so the sweep didn't drop it from the lookup
    // and cause a second copy.
    EXPECT_EQ(Resources::Load<TextAsset>("Content/Texts/a"), held.get());
    EXPECT_FALSE(other.expired()) << "held by the tuning's reference";

    // With the tuning's handle gone, the asset it refers to has no other holder. One sweep must
    // free both, so it can't stop after a single pass over assets that were unheld at the start.
    tuning.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(other.expired()) << "its only holder went in the same sweep";
}

}  // namespace
}  // namespace engine
