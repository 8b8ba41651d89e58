/*
 * Turns the command-line arguments into an Options value, or throws an OptionsError when it cannot
 * accept them. ParseOptions walks the list once: ReadOption takes an option's name, pulls its
 * value, if it has one, from the same ArgumentReader and has it checked before storing it, so the
 * next turn starts at the next option. Defaults and conflicts between options are settled after
 * the walk, when the order of the arguments no longer matters. A value given twice replaces the
 * earlier one. frameLimit later merges the two ways of limiting a run.
 */
#include "App/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PrintableText.h"
#include "Net/Url.h"

namespace {

// Hands out the arguments in order, and the value that follows an option.
class ArgumentReader {
public:
    // Keeps a view only, so the caller's argument array must outlive the reader.
    explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    bool done() const { return next_ == arguments_.size(); }
    // Has no bounds check: callers test done() first.
    std::string_view Next() { return arguments_[next_++]; }

    // An argument that looks like another option is taken for a forgotten value, not for a value.
    std::string_view ValueOf(std::string_view option) {
        // Only two dashes count here, so a negative number such as -5 goes on to the option's own
        // check and gets its more exact message.
        if (done() || arguments_[next_].starts_with("--")) {
            throw OptionsError(std::string(option) + " needs a value");
        }
        return Next();
    }
    // The value that may follow an option: none when the next argument is another option.
    std::optional<std::string_view> OptionalValue() {
        // One dash is enough here, so in "--trace -h" the -h stays unread and is handled as the
        // next option.
        if (done() || arguments_[next_].starts_with("-")) return std::nullopt;
        return Next();
    }

private:
    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
};

// The whole text as a number, or none when any of it is not.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto* end = text.data() + text.size();
    // from_chars skips no blanks, takes no plus sign and stops at the first character that does
    // not fit: "12x" gives 12 with stop at the x, which the end test refuses. Empty text and
    // numbers too large for the type come back as errors.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The refused value is escaped and cut, so that whatever it holds the error stays one readable line.
[[noreturn]] void BadValue(std::string_view option, std::string_view wanted, std::string_view text) {
    throw OptionsError(std::string(option) + " needs " + std::string(wanted) + ", not '" +
                       engine::PrintableText(text) + "'");
}

// The type sets the range: with uint32_t, 4294967295 passes, while 4294967296 overflows and -1 has
// a sign that unsigned parsing does not take, so both end in BadValue.
template <class Whole>
Whole WholeNumber(std::string_view option, std::string_view wanted, std::string_view text) {
    const auto value = ParseNumber<Whole>(text);
    if (!value) BadValue(option, wanted, text);
    return *value;
}

double Seconds(std::string_view option, std::string_view text) {
    const auto value = ParseNumber<double>(text);
    // The frame count derived from it has to fit in a 64-bit counter.
    constexpr double kMostFrames = 0x1p63;
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (!value || !std::isfinite(*value) || *value < 0 || *value * kFramesPerSecond >= kMostFrames) {
        BadValue(option, "a number of seconds, 0 or more", text);
    }
    return *value;
}

// Refusing empty text lets an empty dataDir in ParseOptions mean that the option was not given.
std::string NonEmpty(std::string_view option, std::string_view text) {
    if (text.empty()) BadValue(option, "a value", text);
    return std::string(text);
}

// Only the scheme, host and port of the games server can be chosen.
std::string GamesServer(std::string_view option, std::string_view text) {
    // The fixed address is only a probe: the text is tried as its origin, and the text itself is
    // what gets stored.
    if (!engine::Url::WithOrigin("https://localhost/v", text)) {
        BadValue(option,
                 "an http or https address with no path, a host name of at most 253 characters and a port "
                 "from 1 to 65535, such as http://127.0.0.1:8080",
                 text);
    }
    return std::string(text);
}

// Enough frames to cover the time. A time that is a whole number of frames can come out a hair over
// it in binary (4.15 s is 249.00000000000003 frames), which must not cost an extra frame.
double FramesCovering(double seconds) {
    const double frames = seconds * kFramesPerSecond;
    const double nearest = std::round(frames);
    // 0.51 s is 30.6 frames and becomes 31; 0 s stays at 0.
    return std::abs(frames - nearest) < 1e-6 ? nearest : std::ceil(frames);
}

// "state,goal": category names of letters, digits, '_' and '-', split by commas. Any name is taken,
// as new categories come with new code.
std::vector<std::string> TraceCategories(std::string_view option, std::string_view text) {
    constexpr std::string_view wanted = "a comma-separated list of categories, e.g. state,goal";
    std::vector<std::string> categories;
    // The end position itself is included, so that an empty list or a trailing comma yields an
    // empty name and is refused: in "state," the second turn starts at 6, the text's length. For
    // "state,goal" the loop ends with 11, past its length of 10.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view name = text.substr(from, comma - from);
        // isalnum is undefined for most negative values, which a plain char can hold for bytes
        // above 127, hence the cast.
        const bool wellFormed = !name.empty() && std::ranges::all_of(name, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        if (!wellFormed) BadValue(option, wanted, text);
        categories.emplace_back(name);
        from = comma + 1;
    }
    return categories;
}

// "WxH" in pixels, each side from 1 to 16384.
void ReadWindowSize(std::string_view option, std::string_view text, Options& options) {
    constexpr std::string_view wanted = "a size WIDTHxHEIGHT in pixels, e.g. 414x896";
    // Splits at the first x, so "1x2x3" leaves "2x3" as the height, which is not a whole number
    // and is refused.
    const auto by = text.find('x');
    if (by == std::string_view::npos) BadValue(option, wanted, text);
    const auto width = ParseNumber<int>(text.substr(0, by));
    const auto height = ParseNumber<int>(text.substr(by + 1));
    constexpr int kLargest = 16384;
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest)
        BadValue(option, wanted, text);
    options.windowWidth = *width;
    options.windowHeight = *height;
}

// The last two branches catch what no name matched, so a new option has to be tested above them.
void ReadOption(std::string_view option, ArgumentReader& reader, Options& options) {
    if (option == "--help" || option == "-h") {
        options.help = true;
    } else if (option == "--headless") {
        options.headless = true;
    } else if (option == "--trace") {
        options.trace = true;
        if (const auto list = reader.OptionalValue())
            options.traceCategories = TraceCategories(option, *list);
    } else if (option == "--frames") {
        options.frames =
            WholeNumber<std::uint64_t>(option, "a whole number of frames", reader.ValueOf(option));
    } else if (option == "--seconds") {
        options.seconds = Seconds(option, reader.ValueOf(option));
    } else if (option == "--seed") {
        options.seed =
            WholeNumber<std::uint32_t>(option, "a whole number from 0 to 4294967295", reader.ValueOf(option));
    } else if (option == "--data-dir") {
        options.dataDir = NonEmpty(option, reader.ValueOf(option));
    } else if (option == "--touch-script") {
        options.touchScript = NonEmpty(option, reader.ValueOf(option));
    } else if (option == "--scene") {
        options.scene = NonEmpty(option, reader.ValueOf(option));
    } else if (option == "--games-server") {
        options.gamesServer = GamesServer(option, reader.ValueOf(option));
    } else if (option == "--screenshot") {
        options.screenshot = NonEmpty(option, reader.ValueOf(option));
    } else if (option == "--window-size") {
        ReadWindowSize(option, reader.ValueOf(option), options);
    } else if (option.starts_with("-")) {
        throw OptionsError("unknown option '" + engine::PrintableText(option) + "'");
    } else {
        throw OptionsError("unexpected argument '" + engine::PrintableText(option) + "'");
    }
}

}  // namespace

// With 60 frames and 0.5 seconds the limits are 60 and 30, so 30 holds; with one option alone,
// that one holds.
std::optional<std::uint64_t> Options::frameLimit() const {
    std::optional<std::uint64_t> limit = frames;
    if (seconds) {
        // The cast fits because Seconds has refused times of 2^63 frames or more.
        const auto forSeconds = static_cast<std::uint64_t>(FramesCovering(*seconds));
        limit = limit ? std::min(*limit, forSeconds) : forSeconds;
    }
    return limit;
}

Options ParseOptions(std::span<const std::string_view> arguments) {
    Options options;
    ArgumentReader reader(arguments);
    while (!reader.done()) ReadOption(reader.Next(), reader, options);
    if (options.dataDir.empty()) options.dataDir = engine::Application::DefaultDataPath();
    if (options.screenshot && options.headless)
        throw OptionsError("--screenshot needs the window, not --headless");
    return options;
}

// The frame rate and the window size are written out in this text, so a change to kFramesPerSecond
// or to the defaults in Options has to be repeated here; the data folder is asked for at run time.
std::string Usage() {
    return "Usage: striker [options]\n"
           "\n"
           "Runs the game in a window, or headless when there is no display.\n"
           "\n"
           "Options:\n"
           "  --headless           run without a window, on a manual clock of 60 frames a second\n"
           "  --frames N           stop after N frames (60 frames are one second of game)\n"
           "  --seconds S          stop after S seconds of game; without --frames or --seconds\n"
           "                       a run goes on until the game quits, SIGINT or SIGTERM\n"
           "  --data-dir DIR       keep the player's data in DIR (default: " +
           engine::Application::DefaultDataPath().string() +
           ")\n"
           "  --seed N             seed the game's chance with N (default: a new seed each run)\n"
           "  --trace [LIST]       print a line per notable event: <game seconds> <category> <text>;\n"
           "                       with LIST, a comma-separated list such as state,goal, only\n"
           "                       the lines of those categories\n"
           "  --touch-script FILE  play the timed touches and clicks in the JSON file FILE\n"
           "  --scene PATH         start in the scene resource PATH (default: Scenes/Game when\n"
           "                       it exists, else an empty scene)\n"
           "  --games-server URL   send the games-server requests to URL's scheme, host and port\n"
           "                       (default: the production server)\n"
           "  --window-size WxH    the window's size in pixels (default: 414x896)\n"
           "  --screenshot FILE    when the run ends, write the window's last frame to FILE as a PNG\n"
           "  -h, --help           show this help and exit\n";
}
