// Runs the striker executable as a player or a script would, and checks what it prints and returns.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Store/PrefsStore.h"
#include "Platform/LoopbackServer.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The outcome of one finished run. The default exitCode of -1 is what a run that could not be
// started reports, so tests that expect 0, 1 or 2 fail on it. A process ended by SIGKILL would
// give -9. The two streams stay apart because the trace goes to standard output and complaints go
// to standard error.
struct Result {
    int exitCode = -1;  // the signal's number, negated, when a signal ended the process
    std::string out;
    std::string err;
};

// Copies the bytes unchanged, zero bytes included. A file that cannot be opened gives an empty
// string and no error, so callers that need the file to exist must check that themselves.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at newlines and drops them. A closing newline adds no empty last line, so "a\nb\n" and
// "a\nb" both give two lines and empty text gives none. Comparing the result with a one-element
// vector therefore proves that exactly one line was printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Blocks until the child ends and reaps it, so it works once per child; a second call finds no
// such child and returns -1. With no wait options, waitpid reports only ended children, so one
// that did not exit was ended by a signal and WTERMSIG applies.
int ExitCodeOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The program and its arguments in the form posix_spawn wants; the strings must outlive the call.
class Argv {
public:
    // The program's path goes in front as argv[0]. The pointers are collected only after that
    // insertion, since inserting moves the strings and a short string keeps its characters inside
    // the object itself. The closing null pointer is how posix_spawn finds the end of the list.
    explicit Argv(std::vector<std::string> arguments) : strings_(std::move(arguments)) {
        strings_.insert(strings_.begin(), STRIKER_BINARY);
        for (auto& s : strings_) pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    // The pointers lead into this object's own strings, so the object has to be a named variable
    // that is still alive when posix_spawn is called, and strings_ must not change after
    // construction.
    char* const* data() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

class StrikerRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The runs inherit the environment; without a display they never open a window, even on a
        // desktop (the window has tests of its own).
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // that string afterwards holds the real folder name. Each test gets a folder of its own,
        // so tests running side by side do not share saved data.
        std::string pattern = (fs::temp_directory_path() / "striker-run-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The tests leave it to striker to create this folder. It is kept apart from the captured
    // streams and the scripts in folder_, so a test can delete it to get a first launch again
    // without losing the rest.
    fs::path dataDir() const { return folder_ / "data"; }

    // The data folder goes after the caller's arguments. A caller's option that lacks its value is
    // therefore followed by "--data-dir" and not by the end of the list: Run({"--frames"}) really
    // starts "--frames --data-dir <folder>".
    std::vector<std::string> WithDataDir(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--data-dir", dataDir().string()});
        return arguments;
    }

    // Runs striker to its end with both streams sent to files, so that neither can fill up and stall it.
    Result Run(std::vector<std::string> arguments) const {
        const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
        // These actions are carried out in the child before the program starts, so the test's own
        // streams stay as they are. O_TRUNC matters because a test may call Run several times:
        // without it, the end of a longer earlier output would remain behind a shorter new one.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        Argv argv(WithDataDir(std::move(arguments)));
        pid_t child = 0;
        // Passing environ hands over variables that a test set just before, such as LD_DEBUG.
        // posix_spawn returns the error number itself instead of setting errno, which is why the
        // message below is made from the returned value.
        const int error = posix_spawn(&child, STRIKER_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            ADD_FAILURE() << "cannot start " << STRIKER_BINARY << ": " << std::strerror(error);
            return {};
        }
        // Wait first, read second: only once the child has ended are both files complete.
        const int exitCode = ExitCodeOf(child);
        return {exitCode, ReadFile(out), ReadFile(err)};
    }

    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before the path is returned and a run can read it. An existing file of the same name is
    // replaced, which lets loops reuse one name for all their cases.
    fs::path WriteFile(const std::string& name, const std::string& text) const {
        const fs::path file = folder_ / name;
        std::ofstream(file) << text;
        return file;
    }

    fs::path folder_;
};

// An exit code of 0 alone would not reveal an error that was logged and survived, so standard
// error is searched as well. The preferences file shows that the run used the folder given by
// --data-dir.
TEST_F(StrikerRun, HeadlessFramesBootAndExitCleanly) {
    const Result result = Run({"--headless", "--frames", "10"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("ERROR"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(dataDir() / "prefs.sqlite"));
}

// The window's libraries come in a module that only a window loads; the loader lists what it loads.
TEST_F(StrikerRun, AHeadlessRunLoadsNoneOfTheWindowsLibraries) {
    // With this variable the dynamic loader writes its library searches to standard error, where
    // Run captures them. It is unset straight after the run, before any assertion can leave the
    // test, because later runs in this process would inherit it.
    setenv("LD_DEBUG", "libs", 1);
    const Result result = Run({"--headless", "--frames", "2"});
    unsetenv("LD_DEBUG");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Guards the loop below: if the loader had printed nothing, the unwanted names would be absent
    // too and the test would pass without having checked anything.
    ASSERT_NE(result.err.find("libBulletDynamics"), std::string::npos) << "the loader listed nothing";
    for (const char* library : {"striker-window", "libSDL2", "libGL"})
        EXPECT_EQ(result.err.find(library), std::string::npos) << library << " loaded";
}

TEST_F(StrikerRun, WithoutADisplaySaysOnceThatItRunsHeadless) {
    // Leaving out --headless is the point here: the program has to find out by itself that there
    // is no display, the fixture having removed both variables.
    const Result result = Run({"--frames", "2"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The service root's start-up lines follow; the notice itself comes once, first.
    const std::string notice =
        "striker: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n";
    // A match at offset 0 means nothing was printed before the notice. The second search starts
    // just behind it, so it would find a repetition anywhere later.
    EXPECT_EQ(result.err.find(notice), 0u) << result.err;
    EXPECT_EQ(result.err.find(notice, notice.size()), std::string::npos) << result.err;
}

// The exit code is 1 and not the 2 of a usage error: the command line is well formed, but this
// environment cannot carry it out. Asking for --screenshot together with --headless contradicts
// itself and is a usage error in the table below.
TEST_F(StrikerRun, AScreenshotWithoutADisplayFails) {
    const Result result = Run({"--frames", "2", "--screenshot", (folder_ / "shot.png").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("--screenshot needs a window: no display"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder_ / "shot.png"));
}

TEST_F(StrikerRun, BadCommandLinesExitWithUsageErrorNamingTheProblem) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
        bool hint;  // whether the --help hint follows
    };
    // The lone "--frames" is followed by the "--data-dir" that Run adds, so an option in the
    // value's place has to count as no value, as "--trace" does in a later case. 4294967296 is
    // 2^32, one more than 32 unsigned bits can hold. The unknown scene is a well-formed argument
    // that is refused on lookup, so no hint follows it.
    const Case cases[] = {
        {{"--bogus"}, "--bogus", true},
        {{"stray"}, "stray", true},
        {{"--frames"}, "--frames needs a value", true},
        {{"--frames", "ten"}, "'ten'", true},
        {{"--frames", "-1"}, "'-1'", true},
        {{"--frames", "--trace"}, "--frames needs a value", true},
        {{"--seconds", "-0.5"}, "'-0.5'", true},
        {{"--seconds", "nan"}, "'nan'", true},
        {{"--seed", "4294967296"}, "--seed", true},
        {{"--touch-script", ""}, "--touch-script", true},
        {{"--scene", "Scenes/Nowhere"}, "Scenes/Nowhere", false},
        {{"--window-size", "414"}, "'414'", true},
        {{"--window-size", "0x896"}, "'0x896'", true},
        {{"--window-size", "414x896x2"}, "'414x896x2'", true},
        {{"--screenshot", "shot.png", "--headless"}, "--screenshot needs the window", true},
        {{"--trace", "state,,goal"}, "'state,,goal'", true},
        {{"--trace", "state,"}, "'state,'", true},
        {{"--trace", "state goal"}, "'state goal'", true},
    };
    for (const auto& c : cases) {
        // Names the failing case by its first two arguments. front() requires that no case has an
        // empty argument list.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        // Compares in both directions: a case with hint false fails if the --help hint does
        // appear.
        EXPECT_EQ(result.err.find("--help") != std::string::npos, c.hint) << result.err;
        // Complaints go to standard error alone, so a script that reads the trace from standard
        // output gets nothing it could mistake for trace lines.
        EXPECT_EQ(result.out, "");
    }
}

// Help that was asked for is a result and not a complaint, so it is looked for on standard output
// and the exit code is 0. An option added to this list must appear in the help text.
TEST_F(StrikerRun, HelpListsTheOptionsAndSucceeds) {
    const Result result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--data-dir", "--seed", "--trace",
                               "--touch-script", "--scene", "--window-size", "--screenshot"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

TEST_F(StrikerRun, TraceLinesCarryGameTimeCategoryAndText) {
    const Result result = Run({"--trace", "--frames", "3", "--seed", "7"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    // Must be an assertion that ends the test, because front() and back() below are undefined on
    // an empty vector.
    ASSERT_GE(lines.size(), 2u) << result.out;
    // A time with exactly three decimals, one word for the category, then at least one character
    // of text. The other trace tests rely on this shape when they search for a category with a
    // space on both sides.
    const std::regex format(R"(^\d+\.\d{3} \w+ .+)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, format)) << line;
    EXPECT_EQ(lines.front(), "0.000 run start seed=7");
    // The end line carries the game time after the last frame: 3 frames of 1/60 s make 0.050 s.
    EXPECT_EQ(lines.back(), "0.050 run end frames=3");
}

TEST_F(StrikerRun, TraceCategoriesLeaveOnlyTheirLines) {
    const std::string play = std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/LevelOneWin.json";
    const Result result =
        Run({"--trace", "state,goal", "--seed", "1", "--seconds", "50", "--touch-script", play});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> categories;
    for (const auto& line : Lines(result.out)) {
        std::istringstream fields(line);
        std::string stamp, category;
        // Extraction stops at spaces, so the second word is the category whatever the text behind
        // it contains.
        fields >> stamp >> category;
        categories.push_back(category);
    }
    // Each also forbids the "run start" and "run end" lines, whose category was not asked for. It
    // would hold for an empty list too, so the next check makes sure that something was traced.
    EXPECT_THAT(categories, ::testing::Each(::testing::AnyOf("state", "goal"))) << result.out;
    EXPECT_THAT(categories, ::testing::Contains("goal")) << result.out;
    EXPECT_NE(result.out.find(" state Playing\n"), std::string::npos) << result.out;
}

TEST_F(StrikerRun, FramesAndSecondsLimitTheRun) {
    struct Case {
        std::vector<std::string> arguments;
        std::string end;
    };
    // A second is 60 frames, and a part of a frame counts as a whole one: 0.5 s gives 30 and 0.01
    // s gives 0.6, hence 1. Rounding 4.15 s straight up would give 250, so the rounding has to
    // forgive the tiny binary excess. With both limits the smaller wins, in either order: 5 frames
    // against 60, and 3 against 100.
    const Case cases[] = {
        {{"--frames", "0"}, "run end frames=0"},
        {{"--frames", "10"}, "run end frames=10"},
        {{"--seconds", "0.5"}, "run end frames=30"},
        {{"--seconds", "4.15"}, "run end frames=249"},  // 4.15 * 60 is a hair over 249 in binary
        {{"--seconds", "0.01"}, "run end frames=1"},    // part of a frame still runs one
        {{"--frames", "5", "--seconds", "1"}, "run end frames=5"},
        {{"--seconds", "0.05", "--frames", "100"}, "run end frames=3"},
    };
    for (const auto& c : cases) {
        auto arguments = c.arguments;
        arguments.push_back("--trace");
        const Result result = Run(arguments);
        SCOPED_TRACE(result.out);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The newline after the expected text keeps "frames=3" from matching "frames=30".
        EXPECT_NE(result.out.find(c.end + "\n"), std::string::npos);
    }
}

TEST_F(StrikerRun, TouchScriptActionsAreHandedOverWhenTheirTimeComes) {
    // The script exercises the defaults. Entries without "finger" mean finger 0, and an "up"
    // without coordinates lifts the finger where it last was, here 650 1800 after the move. The
    // last entry lies at 5.0 s, behind the end of the 1.5 s run, so it must not be handed over.
    const fs::path script = WriteFile("touches.json", R"([
        {"time": 0.5, "action": "down", "x": 600, "y": 1800, "finger": 0},
        {"time": 0.6, "action": "move", "x": 650, "y": 1800},
        {"time": 0.6, "action": "down", "x": 10.5, "y": 20, "finger": 1},
        {"time": 0.7, "action": "up"},
        {"time": 0.7, "action": "up", "x": 12, "y": 22, "finger": 1},
        {"time": 1.0, "action": "click", "button": "Canvas/MenuHome/bPlay"},
        {"time": 5.0, "action": "click", "button": "Canvas/Later"}
    ])");
    const Result result = Run({"--trace", "--seconds", "1.5", "--touch-script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> input;
    for (const auto& line : Lines(result.out)) {
        if (line.find(" input ") != std::string::npos) input.push_back(line);
    }
    const std::vector<std::string> expected{
        "0.500 input down 600 1800 finger=0", "0.600 input move 650 1800 finger=0",
        "0.600 input down 10.5 20 finger=1",  "0.700 input up 650 1800 finger=0",
        "0.700 input up 12 22 finger=1",      "1.000 input click Canvas/MenuHome/bPlay",
    };
    // Comparing whole lists checks the order as well, including that entries with equal times (two
    // at 0.6 and two at 0.7) keep their order in the script, and that nothing else was handed
    // over.
    EXPECT_EQ(input, expected) << result.out;
}

// One level past the deepest nesting that any JSON the game reads may have.
constexpr std::size_t TouchScriptDepth() {
    return 101;
}

TEST_F(StrikerRun, BrokenTouchScriptsAreRefusedNamingTheEntryAndField) {
    struct Case {
        std::string script;
        std::string named;
    };
    // Entries are counted from 0, columns from 1. The first script is 48 characters long and lacks
    // its closing bracket, so the fault is reported at column 48; in the second the number starts
    // at column 11. The third opens 101 lists and is refused at the 101st, so 100 levels are still
    // accepted. 1e300 is a valid double but lies beyond the range of a float.
    const Case cases[] = {
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2})", "not valid JSON at line 1, column 48"},
        {R"([{"time": 1e999, "action": "up"}])", "not valid JSON at line 1, column 11: number overflow"},
        {std::string(TouchScriptDepth(), '[') + std::string(TouchScriptDepth(), ']'),
         "not valid JSON at line 1, column 101: objects and lists nested deeper"},
        {R"({"time": 0.5, "action": "down"})", "must hold a list"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2}, 7])", "entry [1]: must be an object"},
        {R"([{"action": "click", "button": "b"}])", R"(entry [0]: "time" is missing)"},
        {R"([{"time": "soon", "action": "click", "button": "b"}])", R"(entry [0]: "time" must be a number)"},
        {R"([{"time": 0.5, "action": "jump"}])",
         R"(entry [0]: "action" must be down, move, up, click, pause or resume)"},
        {R"([{"time": 0.5, "action": "resume"}])",
         R"(entry [0]: "action" is resume, but the application is not paused)"},
        {R"([{"time": 0.5, "action": "pause"}, {"time": 1, "action": "pause"}])",
         R"(entry [1]: "action" is pause, but the application is already paused)"},
        {R"([{"time": 0.5, "action": "pause", "x": 1}])",
         R"(entry [0]: "x" is not a field of a pause entry)"},
        {R"([{"time": 0.5, "action": "down", "x": 1}])", R"(entry [0]: "y" is missing)"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": "2"}])", R"(entry [0]: "y" must be a number)"},
        {R"([{"time": 0.5, "action": "down", "x": 1e300, "y": 2}])",
         R"(entry [0]: "x" must be a number from -3.4e38 to 3.4e38)"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": -1e300}])",
         R"(entry [0]: "y" must be a number from)"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2, "finger": 1.5}])", R"(entry [0]: "finger")"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2, "finger": -1}])", R"(entry [0]: "finger")"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2, "fingers": 1}])", R"(entry [0]: "fingers")"},
        {R"([{"time": 0.5, "action": "click"}])", R"(entry [0]: "button" is missing)"},
        {R"([{"time": 0.5, "action": "click", "button": "b", "x": 1}])", R"(entry [0]: "x")"},
        {R"([{"time": 0.5, "action": "move", "x": 1, "y": 2}])", "entry [0]: finger 0 is not down"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2}, {"time": 0.6, "action": "down", "x": 1, "y": 2}])",
         "entry [1]: finger 0 is already down"},
        {R"([{"time": 0.5, "action": "down", "x": 1, "y": 2}, {"time": 0.6, "action": "up", "finger": 1}])",
         "entry [1]: finger 1 is not down"},
        {R"([{"time": 0.5, "action": "click", "button": "a"}, {"time": 0.4, "action": "click", "button": "b"}])",
         R"(entry [1]: "time" must not be earlier)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path script = WriteFile("broken.json", c.script);
        const Result result = Run({"--headless", "--touch-script", script.string()});
        EXPECT_EQ(result.exitCode, 2);
        // The expected text is searched for directly behind the script's path, so it must begin
        // the message; the wording after it is left open. This is why some cases name just the
        // entry and the field.
        EXPECT_NE(result.err.find(script.string() + ": " + c.named), std::string::npos) << result.err;
    }
}

TEST_F(StrikerRun, TouchScriptsThatAreNoFileOrTooLargeAreRefusedUnread) {
#pragma GCC diagnostic push
#ifndef __clang__
// GCC 12 false positive (GCC only) on an inlined string concatenation (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    // The size is 16 * 2^20 spaces plus two brackets, two bytes over 16 MiB. The content is a
    // valid empty list, so nothing but its size can get it refused.
    const fs::path tooLarge = WriteFile("large.json", "[" + std::string(16u << 20, ' ') + "]");
#pragma GCC diagnostic pop
    fs::create_directory(folder_ / "folder.json");
    // One case for each way of failing before the content counts: no such file, a folder, a device
    // and too many bytes. /dev/zero has no end, so a program that tried to read it whole would not
    // finish.
    const std::pair<fs::path, std::string> cases[] = {
        {folder_ / "nowhere.json", ": cannot be read: No such file or directory"},
        {folder_ / "folder.json", ": is not a regular file"},
        {"/dev/zero", ": is not a regular file"},
        {tooLarge, ": is larger than 16 MiB"},
    };
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file);
        const Result result = Run({"--touch-script", file.string()});
        EXPECT_EQ(result.exitCode, 2);
        // The whole error output has to be this one line, which also rules out a --help hint: the
        // command line itself was right.
        EXPECT_EQ(Lines(result.err),
                  std::vector<std::string>{"striker: touch script " + file.string() + problem})
            << result.err;
    }
}

TEST_F(StrikerRun, NamesFromATouchScriptArePrintedEscapedOnOneLineAndCut) {
    const std::string longName(300, 'b');
    const struct {
        std::string script;
        std::string line;
    } cases[] = {
        {R"([{"time": 0.5, "action": "jump\nnow\u0000"}])",
         R"(entry [0]: "action" must be down, move, up, click, pause or resume, not "jump\nnow\x00")"},
        {R"([{"time": 0.5, "action": "click", "button": "b", "odd\tfield": 1}])",
         R"(entry [0]: "odd\x09field" is not a field of a click entry)"},
        {R"([{"time": 0.5, "action": ")" + longName + R"("}])",
         R"(entry [0]: "action" must be down, move, up, click, pause or resume, not ")" +
             std::string(80, 'b') + R"x(... (300 bytes)")x"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters so that the case with the long name does not flood the failure
        // message.
        SCOPED_TRACE(c.script.substr(0, 60));
        const fs::path script = WriteFile("names.json", c.script);
        const Result result = Run({"--touch-script", script.string()});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(Lines(result.err),
                  std::vector<std::string>{"striker: touch script " + script.string() + ": " + c.line});
    }
}

TEST_F(StrikerRun, AClickOnAButtonThatIsNotThereFailsTheRunAfterSayingSoAtTheTime) {
    // The first button's name ends in a newline, written as a JSON escape, to see that names are
    // escaped at run time as well. The second click is a good one and shows that the script
    // carries on after the bad one. The run's 30 frames last 0.5 s, which covers both times.
    const auto script = WriteFile("wrong.json", R"([
        {"time": 0.1, "action": "click", "button": "Canvas/MenuHome/bNowhere\n"},
        {"time": 0.2, "action": "click", "button": "Canvas/MenuHome/bPlay"}
    ])");
    const Result result = Run({"--headless", "--trace", "--frames", "30", "--touch-script", script.string()});
    // The bad click changes the exit code but does not cut the run short: the checks below still
    // find the second click's effect and the end line with all 30 frames.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("striker: touch script " + script.string() +
                              ": entry [0]: \"button\": no active button at Canvas/MenuHome/bNowhere\\n\n"),
              std::string::npos)
        << result.err;
    // In this literal "\\n" is the escaped newline, printed as two characters, and the "\n" after
    // it is the real end of the line. The click is traced at its time even though no button
    // answered.
    EXPECT_NE(result.out.find("0.100 input click Canvas/MenuHome/bNowhere\\n\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(" state Playing\n"), std::string::npos) << "the run goes on to its end";
    EXPECT_NE(result.out.find(" run end frames=30\n"), std::string::npos);
}

// Starts striker with its standard output on the write end of a new pipe, whose read end it returns;
// with `blocked`, the quit signals are blocked in it from the start, as a parent may leave them.
pid_t SpawnWithOutputPipe(Argv& argv, int& readEnd, bool blocked = false) {
    int pipeEnds[2];
    // With O_CLOEXEC the child loses both original pipe ends when the program starts; only the
    // copy made by dup2, which does not carry the flag, stays open as its standard output. If the
    // child kept the read end, closing it in the test would not leave the pipe without a reader.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (blocked) {
        sigset_t mask;
        sigemptyset(&mask);
        for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&mask, quitSignal);
        posix_spawnattr_setsigmask(&attributes, &mask);
        // The mask set above takes effect only with this flag; without it the child would simply
        // inherit the test's own signal mask.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t child = 0;
    const int error = posix_spawn(&child, STRIKER_BINARY, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or reading to the end of the output would wait
    // forever: a pipe reports its end only when no writer is left.
    close(pipeEnds[1]);
    readEnd = pipeEnds[0];
    // On failure the read end is closed here although readEnd still holds its number, so callers
    // must check the returned pid before using it. On success the descriptor belongs to the
    // caller.
    if (error != 0) {
        ADD_FAILURE() << std::strerror(error);
        close(readEnd);
        return -1;
    }
    return child;
}

// Returns what was read up to and including the piece that completes `wanted`, or everything if
// the stream ends first, so callers must check that the text is there. An empty `wanted` means
// read to the end; it needs its own test because an empty string is found at once in any text. The
// stream may have buffered more, so later reads must go through the same FILE.
std::string ReadUntil(FILE* out, const std::string& wanted) {
    std::string printed;
    char buffer[256];
    while ((wanted.empty() || printed.find(wanted) == std::string::npos) &&
           fgets(buffer, sizeof buffer, out)) {
        printed += buffer;
    }
    return printed;
}

// An endless run that is sent a quit signal once it has started finishes its frame, shuts the world
// down and exits successfully.
TEST_F(StrikerRun, QuitSignalsEndAnEndlessRunCleanly) {
    for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(quitSignal));
        // Each signal starts with an empty store; otherwise the TIMESTAMP1 saved in the first
        // round would satisfy the check at the end of the later ones.
        fs::remove_all(dataDir());
        Argv argv(WithDataDir({"--headless", "--trace"}));
        int readEnd = -1;
        const pid_t child = SpawnWithOutputPipe(argv, readEnd);
        ASSERT_GT(child, 0);
        // fdopen takes over the descriptor, so fclose, called when the pointer goes out of scope,
        // is what closes the read end.
        std::unique_ptr<FILE, int (*)(FILE*)> out(fdopen(readEnd, "r"), fclose);
        ASSERT_TRUE(out);

        // The start line comes after the signal handlers are in place.
        std::string printed = ReadUntil(out.get(), "run start");
        ASSERT_NE(printed.find("run start"), std::string::npos) << printed;
        kill(child, quitSignal);
        // The rest is read before waiting for the child. Waiting first could hang: a child that
        // fills the pipe stops until somebody reads, and so would not exit.
        printed += ReadUntil(out.get(), "");

        EXPECT_EQ(ExitCodeOf(child), 0);
        EXPECT_NE(printed.find(" run end frames="), std::string::npos) << printed;
        EXPECT_TRUE(engine::PrefsStore(dataDir()).HasKey("TIMESTAMP1"))
            << "written at start-up, saved at quit";
    }
}

TEST_F(StrikerRun, AQuitSignalDuringStartUpEndsTheRunBeforeItsFirstFrameWithTheDataSaved) {
    Argv argv(WithDataDir({"--headless", "--trace", "--frames", "600"}));
    int readEnd = -1;
    // The last argument starts the child with the quit signals blocked. The SIGTERM sent right
    // below then stays pending, where it could otherwise end the process before its handlers
    // exist. It takes effect once the program is ready for it.
    const pid_t child = SpawnWithOutputPipe(argv, readEnd, true);
    ASSERT_GT(child, 0);
    kill(child, SIGTERM);
    std::unique_ptr<FILE, int (*)(FILE*)> out(fdopen(readEnd, "r"), fclose);
    const std::string printed = ReadUntil(out.get(), "");
    EXPECT_EQ(ExitCodeOf(child), 0);
    // If the signal were lost, the run would stop by itself after its 600 frames and print
    // frames=600, so this check fails and the test does not hang.
    EXPECT_NE(printed.find(" run end frames=0\n"), std::string::npos) << printed;
    EXPECT_TRUE(engine::PrefsStore(dataDir()).HasKey("TIMESTAMP1")) << "written at start-up, saved at quit";
}

// `striker --trace | head`: the reader goes away, the run goes on untraced to its end and saves.
TEST_F(StrikerRun, ATraceWhoseReaderHasGoneStopsAndTheRunEndsCleanly) {
    Argv argv(WithDataDir({"--headless", "--trace", "--frames", "120"}));
    int readEnd = -1;
    const pid_t child = SpawnWithOutputPipe(argv, readEnd);
    ASSERT_GT(child, 0);
    {
        // The inner scope closes the read end while the child may still have most of its 120
        // frames to trace. From then on its writes to the pipe fail.
        std::unique_ptr<FILE, int (*)(FILE*)> out(fdopen(readEnd, "r"), fclose);
        ReadUntil(out.get(), "run start");
    }
    // A process ended by SIGPIPE would show up here as the negated signal number, so 0 proves that
    // the program survived the broken pipe. The launch count below shows that it also saved its
    // data.
    EXPECT_EQ(ExitCodeOf(child), 0);
    EXPECT_EQ(engine::PrefsStore(dataDir()).GetInt("OV_PLAYER_LAUNCH_COUNT1"), 1);
}

// Counts matches that do not overlap, because the search goes on behind each match: "aa" occurs
// twice in "aaaa". `part` must not be empty, since the search would then stay at one position and
// not end.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_F(StrikerRun, BootsTheServicesOnceAndCountsEachLaunch) {
    // Both launches share one data folder, so the stored count must go from 1 to 2, while the
    // start-up line has to appear once in each run's own output.
    for (int launch = 1; launch <= 2; ++launch) {
        const Result result = Run({"--headless", "--trace", "--frames", "10"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Occurrences(result.err, "[Ludrex] OVManager : Initialize !"), 1u) << result.err;
        EXPECT_EQ(engine::PrefsStore(dataDir()).GetInt("OV_PLAYER_LAUNCH_COUNT1"), launch);
    }
}

TEST_F(StrikerRun, TheGameOpensAtHomeAndAScriptedPlayClickStartsTheLevel) {
    const auto script =
        WriteFile("play.json", R"([{"time": 0.5, "action": "click", "button": "Canvas/MenuHome/bPlay"}])");
    const Result result = Run({"--headless", "--trace", "--frames", "60", "--touch-script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* line : {" state Home\n", " level build Map0 level 1\n", " state Playing\n",
                             " service game started level 1\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    }
    // Compares the first occurrences: the presence checks above would also accept the two states
    // in the wrong order.
    EXPECT_LT(result.out.find(" state Home\n"), result.out.find(" state Playing\n"));
}

// A seeded run plays the same way every time, so its trace is kept as a fixture: a change that
// alters it is a change of the game's behaviour. When the change is intended, regenerate it with
//   build/test/striker --headless --trace --seed 42 --seconds 20
//     --touch-script Tests/Fixtures/Trace/touches.json --data-dir "$(mktemp -d)"
//     > Tests/Fixtures/Trace/seeded-run.txt
// (one command line), and check the difference before committing it.
TEST_F(StrikerRun, ASeededRunRepeatsTheKeptTraceLineForLine) {
    const fs::path fixtures = STRIKER_TEST_FIXTURES "/Trace";
    const Result result = Run({"--headless", "--trace", "--seed", "42", "--seconds", "20", "--touch-script",
                               (fixtures / "touches.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Comparing lists of lines and not one long string keeps a failure readable and ignores
    // whether the kept file ends in a newline.
    EXPECT_EQ(Lines(result.out), Lines(ReadFile(fixtures / "seeded-run.txt")));
}

// Level 1 played by the kept touch scripts, on the seed their timing was taken from.
class LevelOneScript : public StrikerRun {
protected:
    // Seed and script belong together: the touches are placed at fixed times, so another seed
    // could move the ball and the opponents away from them. The 45 s of game time limit the run
    // even when the level does not end as planned.
    Result Play(const char* script) const {
        const std::string file = std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/" + script;
        return Run({"--headless", "--trace", "--seed", "1", "--seconds", "45", "--touch-script", file});
    }
    // Matches a line's category and text as a whole. The space in front is the one behind the
    // time, and the newline ends the text, so "coins 20" does not match "coins 200". Callers that
    // know just the beginning of a line search the output themselves.
    static bool Has(const Result& result, const std::string& line) {
        return result.out.find(" " + line + "\n") != std::string::npos;
    }
};

TEST_F(LevelOneScript, PassFinalShotInTheZoneAndGoalWinTheSameWayEachTime) {
    const Result first = Play("LevelOneWin.json");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    for (const char* line : {"player pass Ally", "ball kick Pass", "ball pass received", "middle shot",
                             "player final shot", "shot nice", "shot final offensive", "state Win"}) {
        EXPECT_TRUE(Has(first, line)) << line << "\n" << first.out;
    }
    EXPECT_FALSE(Has(first, "state Lose"));
    // The second run has to start from the same saved state as the first. With the folder kept,
    // the stored progress would change the run and the traces could not be equal.
    fs::remove_all(dataDir());
    const Result second = Play("LevelOneWin.json");
    EXPECT_EQ(Lines(second.out), Lines(first.out));
}

// Play and nothing else: the opponents wake up as the ball comes near, run at it and take it.
TEST_F(LevelOneScript, DoingNothingLetsTheOpponentsTakeTheBallAndLosesTheLevel) {
    const Result result = Play("LevelOneLose.json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* line :
         {"opponent chase Opponent", "ball stolen", "player lost the ball", "state Lose"}) {
        EXPECT_TRUE(Has(result, line)) << line << "\n" << result.out;
    }
    // The order matters too: a chase has to come before the defeat. These searches leave out the
    // end of the line because the opponent's name follows.
    EXPECT_LT(result.out.find(" opponent chase "), result.out.find(" state Lose\n"));
    EXPECT_TRUE(result.out.find(" opponent victory ") != std::string::npos) << result.out;
    EXPECT_FALSE(Has(result, "state Win"));
}

// The lose script, then the lose screen's skip video, the win screen's Next (no advert), the bonus
// offer's no thanks (it stands in for Play on level 2), the in-level Back and no thanks again once
// the interval has run out.
TEST_F(LevelOneScript, AdvertsFollowThePacingRuleAroundNavigationAndVideosPayTheirReward) {
    // While an advert is up game time stands still, so the run needs more frames than the script's 61 s.
    const Result result = Run({"--headless", "--trace", "--seed", "1", "--seconds", "100", "--touch-script",
                               std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/LevelOneAdverts.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Moves forward through the trace: each text must start behind the start of the one before, so
    // the list checks an order, and repeated texts such as " state Playing\n" need a separate
    // occurrence each time. Lines in between are ignored.
    size_t at = 0;
    for (const char* text :
         {" ads no interstitial: first request of the run\n", " state Playing\n", " state Lose\n",
          ": reward granted\n", " state Win\n", " input click Canvas/MenuWin/bNext\n", " state Home\n",
          " ads interstitial\n", " ads interstitial closed after 5.0 s\n", " state Playing\n",
          " ads no interstitial: interval ", " state Home\n", " ads interstitial\n", " state Playing\n"}) {
        const size_t found = result.out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << text << "\" after offset " << at << "\n"
                                            << result.out;
        at = found + 1;
    }
    EXPECT_TRUE(Has(result, "analytics ad_impression"));
    // Cuts out the stretch from the click on Next to the following Home state and looks for any
    // line of the ads category in it. The loop above has already proved that both ends exist.
    const size_t next = result.out.find(" input click Canvas/MenuWin/bNext\n");
    EXPECT_EQ(result.out.substr(next, result.out.find(" state Home\n", next) - next).find(" ads "),
              std::string::npos)
        << "the win screen's Next asks for no advert";
}

// Two levels won through the in-level skip video (so that the run does not hang on how a level
// plays), Play, one chest opened and left. The adverts' answers come from the seed: a change that
// draws the run's random numbers differently may need the clicks' times moved.
TEST_F(LevelOneScript, TwoWinsFillTheGaugeThenPlayOpensTheChestsAndTheCoinsAreStored) {
    const std::string file = std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/TwoWinsThenChest.json";
    const Result result =
        Run({"--headless", "--trace", "--seed", "1", "--seconds", "80", "--touch-script", file});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    size_t at = 0;
    // Each win adds 50 to the gauge, so the second one reaches 100 and unlocks. Like the other
    // lists of this kind it is checked in order, with `at` moving past each find.
    for (const char* text :
         {" state Win\n", " progress Lob 50\n", " state Home\n", " state Win\n", " progress Lob 100\n",
          " progress unlock Lob\n", " state Home\n", " chest show 3\n", " chest open 1 ", " chest next\n"}) {
        const size_t found = result.out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << text << "\" after offset " << at << "\n"
                                            << result.out;
        at = found + 1;
    }
    // The inner search gives the place to start from, so the two earlier levels do not count. The
    // loop above has made sure that the chest line is there.
    EXPECT_EQ(result.out.find(" state Playing\n", result.out.find(" chest show")), std::string::npos)
        << "Play opened the chests instead of a level";
    // The last " coins " line holds the final balance. The searched text is 7 characters long, so
    // the number starts at last + 7, and stoi stops at the end of the line.
    const size_t last = result.out.rfind(" coins ");
    ASSERT_NE(last, std::string::npos);
    const int traced = std::stoi(result.out.substr(last + 7));
    // A win pays 50 coins, so two make 100; anything above that has to come from the chest. The
    // stored value is then compared with the traced one, whatever amount the chest held.
    EXPECT_GT(traced, 100) << "two wins and a chest";
    EXPECT_EQ(engine::PrefsStore(dataDir()).GetInt("COINS"), traced);
}

// A won level pays 50 coins: too few for the pig skin (200), enough for the red one (30). The next
// run starts with the 20 left and the red skin unlocked.
TEST_F(LevelOneScript, ASkinBoughtWithCoinsAndTheCoinsLeftOutlastTheRun) {
    const std::string fixtures = std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/";
    const Result first = Run({"--headless", "--trace", "--seed", "1", "--seconds", "40", "--touch-script",
                              fixtures + "ShopBuy.json"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Has(first, "skin refused Pig"));
    EXPECT_TRUE(Has(first, "skin buy Red 30"));
    // The balance after the purchase: 50 won less 30 paid.
    EXPECT_TRUE(Has(first, "coins 20"));
    {
        // The block closes this store before the second run opens the same data folder.
        engine::PrefsStore store(dataDir());
        EXPECT_EQ(store.GetInt("COINS"), 20);
        EXPECT_EQ(store.GetInt("SKINRed"), 1);
        // A refused purchase must leave no key at all, not even one that holds 0.
        EXPECT_FALSE(store.HasKey("SKINPig"));
    }
    const Result second = Run({"--headless", "--trace", "--seed", "1", "--seconds", "40", "--touch-script",
                               fixtures + "ShopSecondRun.json"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(Has(second, "skin refused Pig")) << "20 coins are still too few";
    // The 20 coins kept from the first run plus 50 for the level won in this one.
    EXPECT_TRUE(Has(second, "coins 70")) << "the won level adds to the 20 kept";
    engine::PrefsStore store(dataDir());
    EXPECT_EQ(store.GetInt("COINS"), 70);
    EXPECT_EQ(store.GetInt("SKINRed"), 1);
}

// The second ball skin, unlocked for a video in the showroom and equipped, is the pig: the ball
// grunts at its kicks in the level that follows.
TEST_F(LevelOneScript, TheBallSkinEquippedInTheShowroomIsWornInTheNextLevel) {
    const Result result = Run({"--headless", "--trace", "--seed", "1", "--seconds", "40", "--touch-script",
                               std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/PigBallNextLevel.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Each search starts where the one before ended: equipping, then the next level's start, then
    // the sound. A pig sound heard earlier, in the showroom for instance, therefore does not
    // count.
    const size_t equipped = result.out.find(" skin equip ball 1\n");
    ASSERT_NE(equipped, std::string::npos) << result.out;
    const size_t playing = result.out.find(" state Playing\n", equipped);
    ASSERT_NE(playing, std::string::npos);
    EXPECT_NE(result.out.find(" sound play Pig", playing), std::string::npos) << "no pig sound in the level";
}

TEST_F(LevelOneScript, ALevelThenAPauseAndAQuitPostTwoSessionsToTheGamesServer) {
    // Listens on the local machine and takes the place of the real games server, so the posts can
    // be read back. It has to exist before the run, because its origin is one of the arguments.
    engine::testing::LoopbackServer server;
    const std::string file = std::string(STRIKER_TEST_FIXTURES) + "/TouchScripts/LevelOnePauseResume.json";
    const Result result = Run({"--headless", "--trace", "--seed", "1", "--seconds", "45", "--touch-script",
                               file, "--games-server", server.origin()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has(result, "state Win"));
    const auto received = server.received();
    // Ends the test on any other count, since sessions[0] and sessions[1] are used below without a
    // further check.
    ASSERT_EQ(received.size(), 2u) << "the session posted on quit is waited for";
    // The ordered kind of JSON keeps the fields in the order in which they were sent. The plain
    // kind sorts them by name, and the comparison of the field list below would lose its meaning.
    std::vector<nlohmann::ordered_json> sessions;
    for (const auto& request : received) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/v6/analytics/session");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        const auto record = nlohmann::ordered_json::parse(request.body);
        EXPECT_EQ(record.at("game_key"), "striker-3d-casual");
        sessions.push_back(record.at("session"));
    }
    const auto& played = sessions[0];
    EXPECT_EQ(played.at("nb_win"), 1);
    EXPECT_EQ(played.at("nb_start"), 0);
    ASSERT_EQ(played.at("games").size(), 1u);
    EXPECT_EQ(played.at("games")[0].at("level"), 1);
    EXPECT_EQ(played.at("games")[0].at("status"), "WIN");
    EXPECT_GT(played.at("games")[0].at("playtime"), 15000);
    EXPECT_TRUE(played.at("events").contains("banner_show"));
    EXPECT_FALSE(played.at("ads_banner").empty());
    // The pause closes the session that holds the won level and the quit posts another one: it has
    // its own key and no games, but repeats the load time, as both come from one process.
    EXPECT_NE(sessions[1].at("key"), played.at("key"));
    EXPECT_EQ(sessions[1].at("time_load"), played.at("time_load"));
    EXPECT_TRUE(sessions[1].at("games").empty());
    std::vector<std::string> fields;
    for (const auto& [name, value] : played.items()) fields.push_back(name);
    // Pins the complete set of fields and their order, so adding, renaming or moving a field in
    // the session record has to be matched here.
    EXPECT_EQ(fields, (std::vector<std::string>{"key",
                                                "is_first",
                                                "is_consent_flow_shown",
                                                "consent_flow_status",
                                                "nb_start",
                                                "nb_win",
                                                "nb_lose",
                                                "playtime",
                                                "time_load",
                                                "time_no_ads",
                                                "time_ads",
                                                "fps",
                                                "fps_no_ads",
                                                "fps_ads",
                                                "app_tracking_status",
                                                "push_notif_status",
                                                "tenjin",
                                                "bundleID",
                                                "mmp",
                                                "mediation",
                                                "installerName",
                                                "subplatform",
                                                "events",
                                                "games",
                                                "inApps",
                                                "ads_interstitial",
                                                "ads_rewarded",
                                                "ads_banner",
                                                "ads_inapp"}));
}

TEST_F(StrikerRun, AGamesServerMustBeAnHttpOriginThatCanBeReached) {
    // A host name's label may have at most 63 characters, so 64 is the shortest that is too long.
    // In longHost each label is within that limit, but 4 * 63 letters and 3 dots make 255
    // characters, more than the 253 that a whole name may have.
    const std::string longLabel(64, 'a');
    const std::string longHost = std::string(63, 'a') + "." + std::string(63, 'b') + "." +
                                 std::string(63, 'c') + "." + std::string(63, 'd');  // 255 characters
    for (const std::string& bad : {std::string("ftp://127.0.0.1/v"), std::string("http://127.0.0.1:0"),
                                   "http://" + longLabel + ".example", "http://" + longHost}) {
        SCOPED_TRACE(bad.substr(0, 40));
        // The limit of one frame makes the run end soon, and the test fail, if a bad address were
        // ever accepted.
        const Result result = Run({"--headless", "--frames", "1", "--games-server", bad});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("--games-server needs an http or https address"), std::string::npos)
            << result.err;
    }
    // A value that would print a second line of its own stays on one, escaped.
    const Result injected = Run({"--games-server", "http://h\r\nX-Injected: 1"});
    EXPECT_EQ(injected.exitCode, 2);
    // The carriage return is printed by its hexadecimal code and the newline as \n. Unescaped, the
    // newline would start a third line and the count below would fail.
    EXPECT_NE(injected.err.find("not 'http://h\\x0d\\nX-Injected: 1'"), std::string::npos) << injected.err;
    EXPECT_EQ(Lines(injected.err).size(), 2u) << "the problem and the --help hint";
}

TEST_F(StrikerRun, ErrorLinesCutALongNameAndGiveItsLength) {
    // Long enough to flood a terminal, yet below the 128 KiB that Linux allows for a single
    // argument; above that the program could not even be started.
    const std::string name(100000, 'n');
    const Result result = Run({"--headless", "--frames", "1", "--scene", name});
    EXPECT_EQ(result.exitCode, 2);
    // The name is cut to its first 200 characters, with its full length behind it, and the message
    // stays on one line. As with other unknown scenes, no --help hint follows.
    EXPECT_EQ(Lines(result.err),
              std::vector<std::string>{"striker: --scene: no scene \"" + std::string(200, 'n') +
                                       "... (100000 bytes)\" in the resource folders"});
}

}  // namespace
