#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Headless runs use a manual clock: every frame is exactly this much real time.
inline constexpr double kFramesPerSecond = 60.0;

// What the striker command line asks for.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::filesystem::path dataDir;
    std::optional<std::uint32_t> seed;  // none: a new seed for each run
    bool trace = false;
    std::vector<std::string> traceCategories;  // none: every category
    std::optional<std::filesystem::path> touchScript;
    std::optional<std::string> scene;
    std::optional<std::string> gamesServer;           // an http or https origin such as http://127.0.0.1:8080
    std::optional<std::filesystem::path> screenshot;  // the window's last frame, as a PNG
    int windowWidth = 414;                            // the phone's portrait, a third of its size
    int windowHeight = 896;

    // How many frames the run may last, from --frames and --seconds (whichever ends first); none: no end.
    std::optional<std::uint64_t> frameLimit() const;
};

// A command line that striker cannot run; the message names the option and what is wrong with it.
class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments that follow the program name.
Options ParseOptions(std::span<const std::string_view> arguments);

// The --help text.
std::string Usage();
