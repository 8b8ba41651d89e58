// striker: boots the engine, loads the start scene and runs the frame loop.

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "App/DisplayLoader.h"
#include "App/Options.h"
#include "App/QuitSignal.h"
#include "App/ScriptedInput.h"
#include "App/TouchScript.h"
#include "Audio/AudioSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/PrintableText.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Net/HttpSystem.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kGameScene = "Scenes/Game";
// How long the exit waits for the requests still in flight, such as the session posted on quit.
constexpr std::chrono::seconds kLastRequestsWait{3};

bool SceneExists(std::string_view path) {
    return engine::Resources::current().HasContent(path);
}

// The scene asked for, or else the game scene, or else an empty one while the game has none.
// Returns false when the scene asked for does not exist.
bool LoadStartScene(engine::World& world, const std::optional<std::string>& scene) {
    if (scene) {
        if (!SceneExists(*scene)) return false;
        world.LoadScene(*scene);
    } else if (SceneExists(kGameScene)) {
        world.LoadScene(std::string(kGameScene));
    } else {
        world.LoadEmptyScene("Empty");
    }
    return true;
}

engine::WorldSettings SettingsFor(const Options& options, std::uint32_t seed, const engine::Display* window) {
    engine::WorldSettings settings;
    settings.dataDir = options.dataDir;
    settings.seed = seed;
    if (window) {
        settings.screenWidth = window->width();
        settings.screenHeight = window->height();
    }
    return settings;
}

// The real clock for a window, never faster than the headless frame rate: each frame waits out what
// is left of its sixtieth of a second and reports the real time since the previous one.
class FrameClock {
public:
    double Tick() {
        const auto due = last_ + std::chrono::duration<double>(1.0 / kFramesPerSecond);
        std::this_thread::sleep_until(due);
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return elapsed;
    }
    // After a pause the game goes on from where it stopped: the time away is no frame's.
    void Restart() { last_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Runs the game until the frame or time limit, a quit from the game, a quit signal or the window
// asking to close: headless on the manual clock, a sixtieth of a second a frame; in a window on the
// real clock, drawing every frame. The window's last frame goes to the screenshot file if asked.
int Run(const Options& options, TouchScript script, engine::Display* window) {
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    // Sound goes out with the window, which outlives the world, whose last sounds it may still be
    // playing.
    std::shared_ptr<engine::AudioMixer> sound;
    if (window) {
        std::string problem;
        sound = window->OpenSound(problem);
        if (!sound) std::cerr << "striker: " << problem << "; playing silent\n";
    }
    engine::World world(SettingsFor(options, seed, window));
    if (sound) world.System<engine::AudioSystem>().SetOutput(sound);
    engine::Trace::Line("run", "start seed=" + std::to_string(seed));
    if (!LoadStartScene(world, options.scene)) {
        std::cerr << "striker: --scene: no scene \"" << engine::PrintableText(*options.scene)
                  << "\" in the resource folders\n";
        return kUsageError;
    }
    world.System<ScriptedInput>().Play(std::move(script));

    const auto limit = window ? options.frames : options.frameLimit();
    auto timeIsUp = [&] { return window && options.seconds && engine::Time::time() >= *options.seconds; };
    FrameClock clock;
    std::uint64_t frames = 0;
    while ((!limit || frames < *limit) && !timeIsUp() && !world.quitRequested() && !QuitSignal::received() &&
           !(window && window->closeRequested())) {
        if (window) window->PollEvents();
        if (window && window->paused()) {
            // As on a phone, a game in the background runs no frames.
            window->WaitWhilePaused();
            clock.Restart();
            continue;
        }
        world.Frame(window ? clock.Tick() : 1.0 / kFramesPerSecond);
        ++frames;
        if (!window) continue;
        window->Draw();
        window->Present();
    }
    if (window && options.screenshot) {
        window->Draw();  // the shown buffer is gone after the swap; the world is as it was drawn
        window->SaveScreenshot(*options.screenshot);
    }
    world.Shutdown();
    world.System<engine::HttpSystem>().FinishPending(kLastRequestsWait);
    engine::Trace::Line("run", "end frames=" + std::to_string(frames));
    return world.System<ScriptedInput>().missedClicks() > 0 ? kUsageError : 0;
}

int Main(std::span<const std::string_view> arguments) {
    // Before anything else, so that a quit signal during start-up still ends the run cleanly.
    QuitSignal::Install();
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const OptionsError& error) {
        std::cerr << "striker: " << error.what() << "\nTry 'striker --help' for the options.\n";
        return kUsageError;
    }
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    TouchScript script;
    try {
        if (options.touchScript) script = TouchScript::Load(*options.touchScript);
    } catch (const TouchScriptError& error) {
        std::cerr << "striker: touch script " << error.what() << '\n';
        return kUsageError;
    }
    std::unique_ptr<engine::Display> window;
    if (!options.headless) {
        std::string problem;
        window = OpenDisplay(options.windowWidth, options.windowHeight, problem);
        if (!window) {
            if (options.screenshot) {
                std::cerr << "striker: --screenshot needs a window: " << problem << '\n';
                return 1;
            }
            std::cerr << "striker: " << problem << "; running headless\n";
        }
    }
    engine::Trace::Enable(options.trace);
    engine::Trace::Only(options.traceCategories);
    if (options.gamesServer) RequestManager::UseGamesServer(*options.gamesServer);
    return Run(options, std::move(script), window.get());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        return Main(arguments);
    } catch (const std::exception& error) {
        std::cerr << "striker: " << error.what() << '\n';
        return 1;
    }
}
