// The manifest fix-up and the manifest element operations, on real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Utils/OVXmlHandler.h"
#include "Platform/TestWorld.h"

namespace {

using engine::testing::TempDir;
using Handler = OVXmlHandler;
namespace fs = std::filesystem;

// Leaves the manifest element open, so whoever appends to it also has to close it.
constexpr std::string_view kHead =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    "\n"
    R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.game">)";

// Binary mode, so that line ends and a byte-order mark come back as they are on disk.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path Write(const TempDir& folder, const std::string& text) {
    const fs::path file = folder.path() / "AndroidManifest.xml";
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// The names of the children, with their android:name when they have one, in order.
std::vector<std::string> Names(const engine::XmlNode& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.children()) {
        // Text and comments between the elements are skipped, so indentation does not count as a
        // child.
        if (!child.isElement()) continue;
        std::string entry = child.name();
        for (const auto& [name, value] : child.attributes()) {
            // An activity with android:name "A" becomes "activity A"; an element without that
            // attribute stays a bare name.
            if (name == "android:name") entry += " " + value;
        }
        names.push_back(entry);
    }
    return names;
}

TEST(ManifestFixUp, ACompleteManifestIsNotRewritten) {
    TempDir folder;
    // Holds all four entries the fix-up looks for: two location permissions and two activities.
    const std::string text =
        std::string(kHead) +
        R"(<uses-permission android:name="android.permission.ACCESS_COARSE_LOCATION"/>)"
        R"(<uses-permission android:name="android.permission.ACCESS_FINE_LOCATION"/>)"
        R"(<application><activity android:name="com.amazon.device.ads.DTBInterstitialActivity"/>)"
        R"(<activity android:name="com.amazon.device.ads.DTBActivity"/></application></manifest>)";
    const fs::path file = Write(folder, text);
    // Set back by an hour, so that even a rewrite with identical bytes would show as a newer time.
    // Without this, a quick rewrite could fall within the clock's resolution and go unnoticed.
    const auto before = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, before);
    EXPECT_TRUE(Handler().InitAmazon(file));
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_EQ(Read(file), text);
}

TEST(ManifestFixUp, MissingEntriesGoAfterTheirKindOrLastInTheirParent) {
    TempDir folder;
    // Only the fine location permission and the two activities are missing. The permission belongs
    // after the last uses-permission, ahead of the application element. The application has no
    // activity to follow, so the activities go to its end, after the meta-data.
    const fs::path file =
        Write(folder, std::string(kHead) +
                          R"(<uses-permission android:name="android.permission.INTERNET"/>)"
                          R"(<uses-permission android:name="android.permission.ACCESS_COARSE_LOCATION"/>)"
                          R"(<application><meta-data android:name="m"/></application><queries/></manifest>)");
    ASSERT_TRUE(Handler().InitAmazon(file));
    engine::XmlDocument document;
    std::string error;
    // Fatal, because everything below walks the loaded document.
    ASSERT_TRUE(document.Load(file, error)) << error;
    const auto root = document.DocumentElement();
    EXPECT_EQ(Names(root),
              (std::vector<std::string>{"uses-permission android.permission.INTERNET",
                                        "uses-permission android.permission.ACCESS_COARSE_LOCATION",
                                        "uses-permission android.permission.ACCESS_FINE_LOCATION",
                                        "application", "queries"}));
    EXPECT_EQ(
        Names(root.SelectSingleNode("application")),
        (std::vector<std::string>{"meta-data m", "activity com.amazon.device.ads.DTBInterstitialActivity",
                                  "activity com.amazon.device.ads.DTBActivity"}));
}

TEST(ManifestFixUp, ARewriteKeepsEverythingItDidNotAddByteForByte) {
    // Comments, processing instructions, a Latin-1 declaration and text, a doctype, CR LF line ends,
    // a byte-order mark and the manifest's own indentation.
    struct Case {
        // The accented letter is the single byte E9 in Latin-1 and the pair C3 A9 in UTF-8. A
        // rewrite that converted the text to another encoding would change those bytes and fail
        // the comparison.
        std::string name, bom, lineEnd, encoding, cafe;
    };
    const Case cases[] = {
        {"latin-1 with CR LF", "", "\r\n", "ISO-8859-1", "caf\xe9"},
        {"utf-8 with its mark", "\xEF\xBB\xBF", "\n", "utf-8", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& n = c.lineEnd;
        // Builds the input with false and the expected result with true. Both come from the same
        // pieces, so they differ in exactly three lines: the permission, indented by 4 like its
        // sibling, and the two activities, indented by 8 like the meta-data. The added lines also
        // use the case's own line end.
        auto manifest = [&](bool fixed) {
            const std::string fine =
                R"(    <uses-permission android:name="android.permission.ACCESS_FINE_LOCATION"/>)";
            const std::string activities =
                R"(        <activity android:name="com.amazon.device.ads.DTBInterstitialActivity"/>)" + n +
                R"(        <activity android:name="com.amazon.device.ads.DTBActivity"/>)" + n;
            return c.bom + R"(<?xml version="1.0" encoding=")" + c.encoding + R"("?>)" + n +
                   "<!-- generated, then edited by hand -->" + n + "<?build-tool keep=\"yes\"?>" + n +
                   "<!DOCTYPE manifest>" + n +
                   R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.game">)" +
                   n + "    <!-- what the game asks for -->" + n +
                   R"(    <uses-permission android:name="android.permission.ACCESS_COARSE_LOCATION"/>)" + n +
                   (fixed ? fine + n : "") + "    <?permissions end?>" + n +
                   "    <application android:label=\"" + c.cafe + "\">" + n +
                   R"(        <meta-data android:name="m" android:value="a &amp; b"/>)" + n +
                   (fixed ? activities : "") + "    </application>" + n + "</manifest>" + n +
                   "<!-- the end -->" + n;
        };
        TempDir folder;
        const fs::path file = Write(folder, manifest(false));
        ASSERT_TRUE(Handler().InitAmazon(file));
        EXPECT_EQ(Read(file), manifest(true));
        // Counts the folder's entries: the manifest alone must be there.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << "no temporary file is left beside it";
    }
}

TEST(ManifestFixUp, AnElementWithoutChildrenGetsItsFirstOnALineOfItsOwn) {
    TempDir folder;
    const std::string head = R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android">)";
    // The application element is self-closing and must become an open and a close tag. With no
    // sibling to copy, its children are indented by 8, one step of 4 deeper than the parent's 4,
    // and the close tag returns to 4. No permission exists either, so both go last in the
    // manifest, after the application.
    const fs::path file = Write(folder, head + "\n    <application/>\n</manifest>\n");
    ASSERT_TRUE(Handler().InitAmazon(file));
    EXPECT_EQ(Read(file),
              head +
                  "\n"
                  R"(    <application>)"
                  "\n"
                  R"(        <activity android:name="com.amazon.device.ads.DTBInterstitialActivity"/>)"
                  "\n"
                  R"(        <activity android:name="com.amazon.device.ads.DTBActivity"/>)"
                  "\n"
                  R"(    </application>)"
                  "\n"
                  R"(    <uses-permission android:name="android.permission.ACCESS_COARSE_LOCATION"/>)"
                  "\n"
                  R"(    <uses-permission android:name="android.permission.ACCESS_FINE_LOCATION"/>)"
                  "\n</manifest>\n");
}

TEST(ManifestFixUp, AMissingOrBrokenFileIsReportedAndNothingIsWritten) {
    TempDir folder;
    engine::LogCapture log;
    EXPECT_FALSE(Handler().InitAmazon(folder.path() / "absent.xml"));
    // A failed load must not leave an empty manifest at that path.
    EXPECT_FALSE(fs::exists(folder.path() / "absent.xml"));
    // Neither the application nor the manifest element is closed, so this text is not well-formed
    // XML.
    const std::string broken = std::string(kHead) + "<application>";
    const fs::path file = Write(folder, broken);
    EXPECT_FALSE(Handler().InitAmazon(file));
    EXPECT_EQ(Read(file), broken);
    // One line for each of the two failed calls.
    EXPECT_EQ(log.Count("OVXmlHandler: "), 2u);
}

class ManifestElements : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Fatal, so that no test body runs on an empty document. Activity A carries its name first
        // and the exported flag second, and a test below relies on that order.
        ASSERT_TRUE(document_.LoadText(
            std::string(kHead) + R"(<application><activity android:name="A" android:exported="false"/>)"
                                 R"(<activity android:name="B"/></application></manifest>)",
            error));
    }
    engine::XmlNode root() { return document_.DocumentElement(); }
    // Describes an activity by where it lives, its element name and its android:name. The
    // operations use this both to find an element and as the pattern for a new one.
    static Handler::OVXmlElement Activity(std::string name) {
        return {"/manifest/application",
                "activity",
                {{"name", Handler::OVAttributeType::Android, std::move(name)}}};
    }
    engine::XmlDocument document_;
};

TEST_F(ManifestElements, AttributeValuesCanNeverWidenTheSearch) {
    // Going from the match to its parent and finding two children there shows that the node sits
    // in the loaded document.
    EXPECT_EQ(Names(Handler::GetExistingNode(root(), Activity("B")).parent()).size(), 2u);
    // Values have to be compared as plain text. Pasted into an XPath expression, the single quote
    // would end the literal, and the "or" part would be true for any activity.
    EXPECT_FALSE(Handler::GetExistingNode(root(), Activity("x' or '1'='1")));
    // The same with double quotes: as part of an expression, this value would close the predicate
    // and add a second path over all elements.
    EXPECT_FALSE(Handler::GetExistingNode(root(), Activity("A\"]|//*[\"")));
}

TEST_F(ManifestElements, CreateUpdateAndDeleteWorkOnTheElementTheyIdentify) {
    // No second B may appear: the single delete below would leave a duplicate behind, and the list
    // of names would show it.
    Handler::CreateElement(document_, root(), Activity("B"));  // exists already
    Handler::CreateElement(document_, root(), Activity("C"));
    Handler::UpdateElement(document_, root(), Activity("A"),
                           {{"exported", Handler::OVAttributeType::Android, "true"}});
    // No activity is called Z, so without the extra argument this update changes nothing and
    // creates nothing.
    Handler::UpdateElement(document_, root(), Activity("Z"),
                           {{"name", Handler::OVAttributeType::Android, "Y"}});
    Handler::DeleteNode(root(), Activity("B"));
    const auto application = root().SelectSingleNode("application");
    EXPECT_EQ(Names(application), (std::vector<std::string>{"activity A", "activity C"}));
    // Index 1 is the exported flag: the update changed the value in place, without moving or
    // repeating the attribute.
    EXPECT_EQ(application.children().front().attributes().at(1).second, "true");

    // With the last argument true, the missing element is created and then updated, so it ends up
    // named Y rather than Z and stands last in its parent.
    Handler::UpdateElement(document_, root(), Activity("Z"),
                           {{"name", Handler::OVAttributeType::Android, "Y"}}, true);
    EXPECT_EQ(Names(application).back(), "activity Y");
}

TEST_F(ManifestElements, AttributesAreQualifiedByTheirType) {
    auto element = root().SelectSingleNode("application");
    // The type decides the prefix, so this becomes xmlns:tools. It comes first because the next
    // attribute uses the prefix it declares.
    Handler::SetAttribute(element,
                          {"tools", Handler::OVAttributeType::Xmlns, "http://schemas.android.com/tools"});
    Handler::SetAttribute(element, {"replace", Handler::OVAttributeType::Tools, "android:label"});
    Handler::SetAttribute(element, {"label", Handler::OVAttributeType::Android, "Game"});
    // A type outside the known ones adds no prefix, and the name is used as given.
    Handler::SetAttribute(element, {"plain", "free text", "1"});
    // Compares a sequence, so the attributes must also stand in the order in which they were set.
    EXPECT_EQ(element.attributes(), (std::vector<std::pair<std::string, std::string>>{
                                        {"xmlns:tools", "http://schemas.android.com/tools"},
                                        {"tools:replace", "android:label"},
                                        {"android:label", "Game"},
                                        {"plain", "1"}}));
}

TEST_F(ManifestElements, ARootPathMustBeAbsolute) {
    engine::LogCapture log;
    // Without the leading slash the call logs the problem and gives back an empty node.
    EXPECT_FALSE(Handler::GetElementRoot(root(), {"manifest/application", "activity", {}}));
    EXPECT_TRUE(log.Contains("Root Path must start with a'/'"));
    // The form of this path is right but no element matches it; the result is an empty node as
    // well.
    EXPECT_FALSE(Handler::GetElementRoot(root(), {"/nothing", "activity", {}}));
}

}  // namespace
