// Runs the striker-manifest tool as a build script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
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

// `limits` are shell commands run first, such as a file size limit; the error output comes through
// a pipe, which no file size limit holds back.
ToolRun RunTool(const fs::path& manifest, const std::string& limits = "") {
    const std::string command =
        limits + "exec '" + STRIKER_MANIFEST_TOOL + "' '" + manifest.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string err;
    char chunk[256];
    while (pipe && std::fgets(chunk, sizeof chunk, pipe)) err += chunk;
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(ManifestTool, FixesAManifestAndRefusesAMissingOrBrokenOne) {
    engine::testing::TempDir folder;
    const fs::path good = folder.path() / "good.xml";
    std::ofstream(good) << R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android">)"
                           R"(<application/></manifest>)";
    const ToolRun fixed = RunTool(good);
    EXPECT_EQ(fixed.exitCode, 0) << fixed.err;
    EXPECT_NE(Read(good).find("android.permission.ACCESS_FINE_LOCATION"), std::string::npos);
    EXPECT_NE(Read(good).find("com.amazon.device.ads.DTBActivity"), std::string::npos);

    const ToolRun missing = RunTool(folder.path() / "absent.xml");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("absent.xml: no such file"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(folder.path() / "absent.xml"));

    const fs::path broken = folder.path() / "broken.xml";
    std::ofstream(broken) << "<manifest><application>";
    const ToolRun refused = RunTool(broken);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("broken.xml: "), std::string::npos) << refused.err;
    EXPECT_EQ(Read(broken), "<manifest><application>");
}

TEST(ManifestTool, AWriteThatFailsOrIsKilledLeavesTheOldFileWhole) {
    engine::testing::TempDir folder;
    const fs::path manifest = folder.path() / "AndroidManifest.xml";
    const std::string text = R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android">)"
                             "\n    <application/>\n</manifest>\n";
    std::ofstream(manifest) << text;
    // No byte may be written: with the signal ignored the write fails (a full disk), without it the
    // tool is killed in the middle of writing.
    const ToolRun refused = RunTool(manifest, "trap '' XFSZ; ulimit -f 0; ");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot be written, left as it was: File too large"), std::string::npos)
        << refused.err;
    EXPECT_EQ(Read(manifest), text);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left beside it";

    const ToolRun killed = RunTool(manifest, "ulimit -f 0; ");
    EXPECT_NE(killed.exitCode, 0);
    EXPECT_EQ(Read(manifest), text);
}

}  // namespace
