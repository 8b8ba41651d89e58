// The world commits the preference store at the end of every frame that wrote to it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
    auto dir = fs::temp_directory_path() /
               (std::string("striker-prefs-frame-") + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

// Runs `body` in a child process; the body ends by killing itself, so no destructor runs.
void RunAndKill(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(PrefsFrame, ValueWrittenInAFrameSurvivesAKillRightAfterIt) {
    const auto dir = FreshDir("kill");
    RunAndKill([&] {
        WorldSettings settings;
        settings.dataDir = dir;
        World world(settings);
        world.LoadEmptyScene("Test");
        PlayerPrefs::SetInt("LEVEL1", 7);
        world.Frame(1.0 / 60);
        PlayerPrefs::SetInt("LEVEL1", 8);  // written in a frame that never ends
        raise(SIGKILL);
    });
    EXPECT_EQ(PrefsStore(dir).GetInt("LEVEL1", 0), 7);
    fs::remove_all(dir);
}

TEST(PrefsFrame, PauseAndQuitSaveWithoutAFrame) {
    const auto dir = FreshDir("pause");
    RunAndKill([&] {
        WorldSettings settings;
        settings.dataDir = dir;
        World world(settings);
        PlayerPrefs::SetString("NAME", "paused");
        world.SetPaused(true);
        raise(SIGKILL);
    });
    {
        WorldSettings settings;
        settings.dataDir = dir;
        World world(settings);
        EXPECT_EQ(PlayerPrefs::GetString("NAME"), "paused");
        PlayerPrefs::SetString("NAME", "quit");
    }
    EXPECT_EQ(PrefsStore(dir).GetString("NAME"), "quit");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
