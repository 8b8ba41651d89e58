// Runs the striker-manifest tool as a build script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode;
    std::string err;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command goes through the shell, so the single quotes keep a path with spaces in one piece; a
// path must not contain a single quote itself. Error output lands in err.txt in the test's folder
// and is overwritten by the next run.
ToolRun RunTool(const engine::testing::TempDir& folder, const fs::path& manifest) {
    const fs::path err = folder.path() / "err.txt";
    const std::string command =
        std::string(STRIKER_MANIFEST_TOOL) + " '" + manifest.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be decoded first; -1
    // stands for a tool that did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(err)};
}

TEST(ManifestTool, FixesAManifestAndRefusesAMissingOrBrokenOne) {
    engine::testing::TempDir folder;
    const fs::path good = folder.path() / "good.xml";
    std::ofstream(good) << R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android">)"
                           R"(<application/></manifest>)";
    const ToolRun fixed = RunTool(folder, good);
    EXPECT_EQ(fixed.exitCode, 0) << fixed.err;
    // The tool rewrites the manifest in place: the input above holds neither of these names.
    EXPECT_NE(Read(good).find("android.permission.ACCESS_FINE_LOCATION"), std::string::npos);
    EXPECT_NE(Read(good).find("com.amazon.device.ads.DTBActivity"), std::string::npos);

    const ToolRun missing = RunTool(folder, folder.path() / "absent.xml");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("absent.xml: no such file"), std::string::npos) << missing.err;
    // A refused run must not leave a new file behind.
    EXPECT_FALSE(fs::exists(folder.path() / "absent.xml"));

    const fs::path broken = folder.path() / "broken.xml";
    std::ofstream(broken) << "<manifest><application>";
    const ToolRun refused = RunTool(folder, broken);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("broken.xml: "), std::string::npos) << refused.err;
    // The manifest that could not be parsed keeps its text unchanged.
    EXPECT_EQ(Read(broken), "<manifest><application>");
}

}  // namespace
