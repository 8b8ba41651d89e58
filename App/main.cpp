// striker: boots the engine, loads the start scene and runs the frame loop.

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Options.h"
#include "App/QuitSignal.h"
#include "App/ScriptedInput.h"
#include "App/TouchScript.h"
#include "Engine/Resources.h"
#include "Engine/Trace.h"
#include "Engine/World.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Net/HttpSystem.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kGameScene = "Scenes/Game";
// How long the exit waits for the requests still in flight, such as the session posted on quit.
constexpr std::chrono::seconds kLastRequestsWait{3};

bool SceneExists(engine::World& world, std::string_view path) {
    return world.resources().HasContent(path);
}

// The scene asked for, or else the game scene, or else an empty one while the game has none.
// Returns false when the scene asked for does not exist.
bool LoadStartScene(engine::World& world, const std::optional<std::string>& scene) {
    if (scene) {
        if (!SceneExists(world, *scene)) return false;
        world.LoadScene(*scene);
    } else if (SceneExists(world, kGameScene)) {
        world.LoadScene(std::string(kGameScene));
    } else {
        world.LoadEmptyScene("Empty");
    }
    return true;
}

engine::WorldSettings SettingsFor(const Options& options, std::uint32_t seed) {
    engine::WorldSettings settings;
    settings.dataDir = options.dataDir;
    settings.seed = seed;
    return settings;
}

// Runs the game on the manual clock, a sixtieth of a second a frame, until the frame limit, a quit
// from the game or a quit signal.
int Run(const Options& options, TouchScript script) {
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    engine::World world(SettingsFor(options, seed));
    engine::Trace::Line("run", "start seed=" + std::to_string(seed));
    if (!LoadStartScene(world, options.scene)) {
        std::cerr << "striker: --scene: no scene \"" << *options.scene << "\" in the resource folders\n";
        return kUsageError;
    }
    world.System<ScriptedInput>().Play(std::move(script));

    const auto limit = options.frameLimit();
    std::uint64_t frames = 0;
    while ((!limit || frames < *limit) && !world.quitRequested() && !QuitSignal::received()) {
        world.Frame(1.0 / kFramesPerSecond);
        ++frames;
    }
    world.Shutdown();
    world.System<engine::HttpSystem>().FinishPending(kLastRequestsWait);
    engine::Trace::Line("run", "end frames=" + std::to_string(frames));
    return 0;
}

int Main(std::span<const std::string_view> arguments) {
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
    if (!options.headless) std::cerr << "no window support in this build; running headless\n";
    engine::Trace::Enable(options.trace);
    if (options.gamesServer) RequestManager::UseGamesServer(*options.gamesServer);
    QuitSignal::Install();
    return Run(options, std::move(script));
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
