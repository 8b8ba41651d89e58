// What a player sees in striker's window, from the screenshots the game takes itself. Runs under an
// X server (see Tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Effects/Renderer.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/World.h"
#include "Platform/LoopbackServer.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

// The size ReadLayout gives its world and the size the home test asserts of the screenshot. Shoot
// passes no size to striker, so the boxes fit the pictures only while striker's own window comes
// up this big.
constexpr int kWidth = 414;
constexpr int kHeight = 896;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    // Rows follow one another without padding, three bytes to a pixel: at width 414, pixel (2, 1)
    // starts at byte 3 * (414 + 2) = 1248. Nothing checks the bounds, so the coordinates must lie
    // inside the picture.
    const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    // The share of the pixels in columns [x0, x1) and rows [y0, y1) (from the top) that pass.
    double Share(int x0, int y0, int x1, int y1,
                 const std::function<bool(const unsigned char*)>& passes) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += passes(at(x, y)) ? 1 : 0;
        }
        // The box needs an area, as an empty one divides zero by zero and gives NaN. When no pixel
        // passes the result is exactly 0.0, which is why the tests can compare it with EXPECT_EQ.
        return static_cast<double>(count) / ((x1 - x0) * (y1 - y0));
    }
};

// A rectangle in picture pixels, rows from the top.
struct Box {
    // Half open, as Share takes it: column x1 and row y1 are already outside.
    int x0, y0, x1, y1;
};

// Where the game's own scene puts things on a 414 x 896 screen, and the pitch's colour.
struct Layout {
    Box playButton;
    Box levelLabelInGame;
    engine::Color buttonColor;
    engine::Color pitchColor;
};

// Turns a canvas rectangle, whose y counts up from the bottom, into picture rows counted from the
// top, so the rectangle's upper edge becomes y0. At scale 2, y = 50 and height = 40 give y0 = 896
// - 180 = 716 and y1 = 896 - 100 = 796. The object must have a RectTransform and sit under a
// Canvas.
Box OnScreen(engine::GameObject& object) {
    const auto* canvas = object.GetComponentInParent<engine::Canvas>();
    const auto rect = object.GetComponent<engine::RectTransform>()->canvasRect();
    const float scale = canvas->scaleFactor();
    return {static_cast<int>(rect.x * scale), static_cast<int>(kHeight - (rect.y + rect.height) * scale),
            static_cast<int>((rect.x + rect.width) * scale), static_cast<int>(kHeight - rect.y * scale)};
}

bool White(const unsigned char* pixel) {
    return pixel[0] > 220 && pixel[1] > 220 && pixel[2] > 220;
}

bool Near(const unsigned char* pixel, const engine::Color& color) {
    return std::abs(pixel[0] - color.r * 255) < 12 && std::abs(pixel[1] - color.g * 255) < 12 &&
           std::abs(pixel[2] - color.b * 255) < 12;
}

// The colour under a light that shades it by at most a quarter.
bool Lit(const unsigned char* pixel, const engine::Color& color) {
    // Green alone gives the shade, then red and blue have to agree with it, so a pixel of another
    // hue fails even at a plausible brightness. With color.g = 0.6 (153) and a green byte of 130
    // the shade is about 0.85. A colour without green never passes, since the division yields
    // infinity or NaN.
    const float shade = static_cast<float>(pixel[1]) / (color.g * 255);
    return shade > 0.75f && shade < 1.05f &&
           Near(pixel, engine::Color(color.r * shade, color.g * shade, color.b * shade));
}

// Gives each test a temporary folder of its own for player data, screenshots and output, and the
// places and colours to expect. Those are read from the scene in this process, so moving or
// recolouring the button in the scene needs no new numbers here.
class StrikerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "striker-window-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a modifiable string, and folder_
        // can be set only afterwards. ReadLayout comes last because it puts its data directory
        // inside folder_.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        layout_ = ReadLayout();
    }
    void TearDown() override { fs::remove_all(folder_); }

    Layout ReadLayout() const {
        engine::WorldSettings settings;
        settings.dataDir = folder_ / "layout";
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        engine::World world(settings);
        world.LoadScene("Scenes/Game");
        // The rectangles are read after one frame, so they include what the scene's first update
        // does to them. The Layout returned holds plain values and outlives this world.
        world.Frame(1.0 / 60);
        engine::GameObject* canvas = nullptr;
        engine::GameObject* stadium = nullptr;
        for (auto* root : world.activeScene().GetRootGameObjects()) {
            if (root->name() == "Canvas") canvas = root;
            if (root->name() == "Stadium") stadium = root;
        }
        auto& play = canvas->transform().Find("MenuHome/bPlay")->gameObject();
        auto& levelLabel = canvas->transform().Find("MenuGame/tLevel")->gameObject();
        auto& pitch = stadium->transform().Find("Pitch")->gameObject();
        return {OnScreen(play), OnScreen(levelLabel), play.GetComponent<engine::Image>()->color(),
                pitch.GetComponent<engine::Renderer>()->sharedMaterial()->color()};
    }

    // Runs striker in its window with a fresh player and reads the screenshot of its last frame.
    Picture Shoot(const std::string& arguments) const {
        const fs::path shot = folder_ / "shot.png";
        // The shell splits this line, hence the quotes around the paths. The arguments go in as
        // they are, so a caller with a path among them quotes it itself.
        const std::string command = std::string("'") + STRIKER_BINARY + "' --seed 3 --data-dir '" +
                                    (folder_ / "data").string() + "' --screenshot '" + shot.string() + "' " +
                                    arguments + " >'" + (folder_ / "out").string() + "' 2>&1";
        fs::remove_all(folder_ / "data");
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        Picture picture;
        int channels = 0;
        // The last argument asks for three channels whatever the PNG holds, which is what makes
        // the size of rgb below right.
        unsigned char* pixels = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << "no screenshot " << shot;
        // ASSERT macros work only in functions returning void, so a failed load is recorded above
        // and an empty picture goes back to the test.
        if (!pixels) return picture;
        picture.rgb.assign(pixels, pixels + 3 * picture.width * picture.height);
        stbi_image_free(pixels);
        return picture;
    }

    fs::path WriteFile(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before a run is given its path.
        std::ofstream(folder_ / name) << text;
        return folder_ / name;
    }

    fs::path folder_;
    Layout layout_;
};

TEST_F(StrikerWindow, HomeShowsThePitchAndThePlayButtonWithItsLabelWhereItsRectangleSays) {
    const Picture home = Shoot("--frames 20");
    ASSERT_EQ(home.width, kWidth);
    ASSERT_EQ(home.height, kHeight);
    // The pitch's mown stripes lighten every other band a little.
    const engine::Color stripe = engine::Color::Lerp(layout_.pitchColor, engine::Color::white(), 0.09f);
    const auto pitch = [&](const unsigned char* p) { return Lit(p, layout_.pitchColor) || Lit(p, stripe); };
    // The left third of the middle fifth: columns 0 to 137 and rows 358 to 536.
    EXPECT_GT(home.Share(0, kHeight * 2 / 5, kWidth / 3, kHeight * 3 / 5, pitch), 0.6)
        << "beside the player, the middle is the pitch";

    const Box& play = layout_.playButton;
    const auto button = [&](const unsigned char* p) { return Near(p, layout_.buttonColor); };
    EXPECT_GT(home.Share(play.x0, play.y0, play.x1, play.y1, button), 0.4);
    EXPECT_GT(home.Share(play.x0, play.y0, play.x1, play.y1, White), 0.05) << "the label";
    // The same area just above the button holds neither.
    const int height = play.y1 - play.y0;
    // The strip is as high as the button and ends at the row before it: for a button on rows 700
    // to 779 it covers 620 to 699. A button drawn higher than its rectangle would show up here.
    EXPECT_EQ(home.Share(play.x0, play.y0 - height, play.x1, play.y0, button), 0.0);
    EXPECT_EQ(home.Share(play.x0, play.y0 - height, play.x1, play.y0, White), 0.0);
}

TEST_F(StrikerWindow, AClickOnPlayChangesThePictureToTheInLevelDisplay) {
    const Box& label = layout_.levelLabelInGame;
    const Box& play = layout_.playButton;
    const auto button = [&](const unsigned char* p) { return Near(p, layout_.buttonColor); };
    const Picture home = Shoot("--seconds 1");
    // No white may be here beforehand, or the white found after the click would prove nothing
    // about the label.
    EXPECT_EQ(home.Share(label.x0, label.y0, label.x1, label.y1, White), 0.0);

    const auto script =
        WriteFile("touches.json", R"([{"time": 0.2, "action": "click", "button": "Canvas/MenuHome/bPlay"}])");
    const Picture playing = Shoot("--seconds 1 --touch-script '" + script.string() + "'");
    EXPECT_NE(playing.rgb, home.rgb);
    EXPECT_EQ(playing.Share(play.x0, play.y0, play.x1, play.y1, button), 0.0) << "the home screen has gone";
    EXPECT_GT(playing.Share(label.x0, label.y0, label.x1, label.y1, White), 0.02)
        << "the level counter shows";
}

TEST_F(StrikerWindow, TheLevelsSoundsGoOutThroughTheSoundDevice) {
    // SDL's file driver stands in for a sound card: it writes the mixed stereo floats to a file.
    const fs::path heard = folder_ / "sound.raw";
    // std::system hands this process's environment on to striker, so the variables are set here.
    // The driver is unset after the run to keep later tests off the file driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    const auto script =
        WriteFile("touches.json", R"([{"time": 0.2, "action": "click", "button": "Canvas/MenuHome/bPlay"}])");
    Shoot("--seconds 2 --touch-script '" + script.string() + "'");
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(heard, std::ios::binary);
    std::vector<float> samples;
    // Stops at the first read that can't fill a whole float. A file that didn't open leaves
    // samples empty, which the assertion below catches.
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        samples.push_back(sample);
    ASSERT_FALSE(samples.empty());
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.05f) << "the footsteps and the dribble are heard";
    // Full scale for float samples is 1.0, and a device would clip anything beyond it.
    EXPECT_LE(loudest, 1.0f);
}

// A striker run in its window, started in the background with its trace read as it comes, and the
// X server's view of its window, so that a test can do to it what a window manager does.
class BackgroundRun {
public:
    explicit BackgroundRun(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        std::vector<std::string> argv{STRIKER_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        // The pointers are taken only once argv is complete, because growing the vector could move
        // the strings they point into.
        for (auto& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        EXPECT_EQ(posix_spawn(&pid_, STRIKER_BINARY, &actions, nullptr, pointers.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The reader sees the end of the pipe only when every write end is closed. With this copy
        // left open, its read would never return 0 and Wait would hang in join.
        close(pipeEnds[1]);
        // Drains the pipe all through the run, so striker never blocks on a full one. Only
        // finished lines are published, under the mutex; a last line without a newline is dropped.
        reader_ = std::thread([this, in = pipeEnds[0]] {
            std::string line;
            char c;
            while (read(in, &c, 1) == 1) {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                std::lock_guard lock(mutex_);
                lines_.push_back(std::exchange(line, {}));
            }
            close(in);
        });
        display_ = XOpenDisplay(nullptr);
        EXPECT_NE(display_, nullptr);
    }
    // A test that stops at a failed assertion still waits for its run here. The reader uses this
    // object and must be joined before the members go.
    ~BackgroundRun() {
        if (pid_ > 0) Wait();
        if (display_) XCloseDisplay(display_);
    }

    // The first trace line whose text (after the time) starts with `text`, waiting for it up to a
    // minute.
    std::optional<std::string> WaitForLine(const std::string& text) {
        for (int i = 0; i < 6000; ++i) {
            if (auto line = Line(text)) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    std::optional<std::string> Line(const std::string& text) {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_) {
            // Drops the time up to the first space, so "1.250 state Home" is matched as "state
            // Home". In a line without a space, find gives npos, npos + 1 wraps to 0 and the whole
            // line is compared.
            if (line.substr(line.find(' ') + 1).starts_with(text)) return line;
        }
        return std::nullopt;
    }
    // Unmaps or maps the run's window, as a window manager minimises and restores it.
    void Minimise(bool minimised) {
        const Window window = FindWindow(DefaultRootWindow(display_));
        ASSERT_NE(window, 0u) << "no window of the run";
        if (minimised) {
            XUnmapWindow(display_, window);
        } else {
            XMapWindow(display_, window);
        }
        // Xlib queues requests, so without the flush the unmapping could stay in this process
        // while the test sleeps.
        XFlush(display_);
    }
    int Wait() {
        int status = 0;
        // Clearing pid_ keeps the destructor from waiting a second time. It also ends the window
        // search, which compares against pid_, so Minimise has to come before Wait.
        waitpid(std::exchange(pid_, 0), &status, 0);
        // After the join every line of the trace is in lines_, so a test can use Line without
        // waiting. A run killed by a signal returns -1, never a normal exit code.
        reader_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // The window whose _NET_WM_PID is the run's, searched from `parent` down.
    Window FindWindow(Window parent) {
        // True means look up only: if no client has made the atom this is 0, and no window can
        // match.
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
        Window root = 0, parentOut = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parent, &root, &parentOut, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (pidAtom &&
                XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &value) == Success &&
                value) {
                // Xlib delivers 32-bit properties as an array of longs, even where a long has 64
                // bits, hence the cast to unsigned long.
                if (items == 1 &&
                    *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid_))
                    found = children[i];
                XFree(value);
            }
            // A window manager may put the window inside a frame of its own, so the children of
            // each window are searched too.
            if (!found) found = FindWindow(children[i]);
        }
        if (children) XFree(children);
        return found;
    }

    pid_t pid_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    Display* display_ = nullptr;
};

double GameTime(const std::string& line) {
    return std::stod(line.substr(0, line.find(' ')));
}

TEST_F(StrikerWindow, AMinimisedWindowRunsNoFramesAndTheNextSessionTellsTheTruth) {
    // Declared before the run and so destroyed after it, which keeps the server up until striker
    // has ended.
    engine::testing::LoopbackServer server;
    constexpr double kSeconds = 8;
    const auto started = std::chrono::steady_clock::now();
    BackgroundRun run({"--seed", "3", "--trace", "--seconds", std::to_string(kSeconds), "--data-dir",
                       (folder_ / "data").string(), "--games-server", server.origin()});
    ASSERT_TRUE(run.WaitForLine("state Home"));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past the frames counted as loading
    run.Minimise(true);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    run.Minimise(false);
    ASSERT_EQ(run.Wait(), 0);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const auto pause = run.Line("input pause");
    const auto resume = run.Line("input resume");
    const auto end = run.Line("run end frames=");
    ASSERT_TRUE(pause && resume && end);
    EXPECT_LT(GameTime(*resume) - GameTime(*pause), 1.0 / 60) << "no game time passes while minimised";
    // Only a lower bound, since starting up adds real time as well; the 0.1 below three seconds is
    // slack.
    EXPECT_GT(wallSeconds, kSeconds + 2.9) << "the three minimised seconds are no game seconds";

    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u) << "one session ends at the pause, the next at the quit";
    const auto before = nlohmann::json::parse(received[0].body).at("session");
    const auto after = nlohmann::json::parse(received[1].body).at("session");
    // Game time runs with real time in the window, the pause aside, so frames over game seconds is
    // the rate at which the run drew.
    const double drawnPerSecond = std::stod(end->substr(end->find('=') + 1)) / GameTime(*end);
    // Counting the pause would break this: about 7 game seconds at 60 frames each, spread over 10
    // seconds, would report 42, far outside the tenth allowed.
    EXPECT_NEAR(after.at("fps").get<double>(), drawnPerSecond, drawnPerSecond * 0.1);
    // The trace is in seconds and playtime in milliseconds: a pause at 1.2 expects 1200, give or
    // take 50.
    EXPECT_NEAR(before.at("playtime").get<double>(), GameTime(*pause) * 1000, 50);
    EXPECT_NEAR(after.at("playtime").get<double>(), (GameTime(*end) - GameTime(*resume)) * 1000, 50)
        << "the session after the pause holds none of it";
}

}  // namespace
