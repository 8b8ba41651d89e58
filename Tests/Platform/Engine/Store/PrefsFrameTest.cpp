// The world commits the preference store at the end of every frame that wrote to it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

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

// The value of `key` as the sqlite3 shell reads it from the file, or -1 when there is none.
int ReadAsTheShellDoes(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close_v2(db);
    return value;
}

// Killed at moments spread over a run whose frames each write enough for the write-ahead log to pass
// its checkpoint length now and then, so that some kills land while a checkpoint runs.
TEST(PrefsFrame, AKillAtAnyMomentKeepsEveryFrameThatEnded) {
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto dir = FreshDir("any-moment");
        int ended[2];
        ASSERT_EQ(pipe(ended), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ended[0]);
            WorldSettings settings;
            settings.dataDir = dir;
            settings.runBootHooks = false;
            World world(settings);
            world.LoadEmptyScene("Test");
            for (int frame = 1;; ++frame) {
                PlayerPrefs::SetInt("FRAME", frame);
                PlayerPrefs::SetString("PAD", std::string(3000, static_cast<char>('a' + frame % 26)));
                world.Frame(1.0 / 60);
                if (write(ended[1], &frame, sizeof frame) != sizeof frame) _exit(1);
            }
        }
        close(ended[1]);
        int last = 0;
        ASSERT_EQ(read(ended[0], &last, sizeof last), static_cast<ssize_t>(sizeof last)) << "a first frame";
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + run * 17));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int frame = 0; read(ended[0], &frame, sizeof frame) == sizeof frame;) last = frame;
        close(ended[0]);

        const int saved = ReadAsTheShellDoes(dir / "prefs.sqlite", "FRAME");
        EXPECT_GE(saved, last) << "every frame that ended is in the database";
        EXPECT_LE(saved, last + 1) << "the one that ended as it was killed, at most";
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "prefs.sqlite" || name == "prefs.sqlite-wal" || name == "prefs.sqlite-shm" ||
                        name == "prefs.sqlite-commit")
                << name << " beside the database";
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace engine
