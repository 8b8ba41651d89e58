/*
 * Tells the game about its build, its folders and the player's language, and passes quit requests
 * and links outward. What can change at run time (the development flag, the language override and
 * the link to the world) sits in function-local statics, made on first use and shared by the whole
 * process. A language comes from the override or else from a locale name, which is cut up and
 * looked up in a table; a link passes a scheme check and is logged before a desktop program gets
 * it.
 */
#include "Engine/Runtime/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Compared with what SchemeOf returns, so entries must be lower case. An empty scheme matches none
// of them, which refuses links without a scheme too.
constexpr std::array<std::string_view, 4> kOpenableSchemes{"http", "https", "mailto", "market"};

// ISO 639 codes as locale names use them, old ones included (glibc still ships "iw" and "in").
using LanguageCode = std::pair<std::string_view, SystemLanguage>;
// Keys must be lower case, since LanguageOfLocale lowers the code before the search. Several codes
// may share a language; "zh" is only a first answer that ChineseOf refines.
constexpr auto kLanguageCodes = std::to_array<LanguageCode>({
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},         {"zh", SystemLanguage::Chinese},
});

// Starts as the build's own kind on the first call, then holds whatever SetDevelopmentBuild stored
// last.
bool& DevelopmentBuildSetting() {
    static bool on = Application::isDebugBuild();
    return on;
}

// Empty means no override, which differs from an override set to Unknown.
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> language;
    return language;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

// An environment variable's value, or none when it is unset or empty (POSIX treats both alike).
std::optional<std::string_view> Environment(const char* name) {
    // The returned view points into the environment itself, so it holds only until the variable is
    // next changed.
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return value;
}

// The script decides between the two written forms; the territory stands in when the locale names none.
SystemLanguage ChineseOf(std::string_view rest) {
    // A prefix test, because a territory may follow the script: "zh_Hant_HK" arrives here as
    // "hant_hk".
    if (rest.starts_with("hans")) return SystemLanguage::ChineseSimplified;
    if (rest.starts_with("hant")) return SystemLanguage::ChineseTraditional;
    if (rest == "cn" || rest == "sg") return SystemLanguage::ChineseSimplified;
    if (rest == "tw" || rest == "hk" || rest == "mo") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

// The scheme of a link, lower-cased, or empty when the link does not start with one.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    // A colon at position 0 would leave an empty scheme, and front() below needs at least one
    // character.
    if (colon == std::string_view::npos || colon == 0) return {};
    const auto scheme = url.substr(0, colon);
    const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                            std::ranges::all_of(scheme, [](unsigned char c) {
                                // A slash is not in the set, so "dir/a:b" has no scheme although
                                // it holds a colon.
                                return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                            });
    return wellFormed ? Lowered(scheme) : std::string();
}

bool HasControlCharacters(std::string_view text) {
    // This catches line breaks, which would split the log line, and NUL, which would cut the link
    // short once it is passed on as a C string.
    return std::ranges::any_of(text, [](unsigned char c) { return std::iscntrl(c); });
}

bool DesktopPresent() {
    return Environment("DISPLAY") || Environment("WAYLAND_DISPLAY");
}

// Starts xdg-open on the link without a shell, with its output sent to standard error so that it
// cannot mix with the trace on standard output, and reaps it in the background.
void HandToDesktop(std::string_view url) {
    // argv needs writable, NUL-terminated text, which a string_view does not promise, so both
    // arguments are copied into local strings that outlive the spawn call.
    std::string program = "xdg-open";
    std::string argument(url);
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    // Searches PATH for the program. The error number is returned, not left in errno, so the
    // message below is made from the return value.
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Debug::LogError("OpenURL: could not start xdg-open: " + std::string(std::strerror(error)));
        return;
    }
    // A finished child stays a zombie until someone waits for it; a detached thread does so
    // without holding up the caller. The pid is captured by value because this function returns
    // first. The exit status is dropped, so a handler that fails after starting goes unreported.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

fs::path HomeFolder() {
    if (auto home = Environment("HOME")) return fs::path(*home);
    // The entry belongs to the C library and a later lookup may overwrite it; the return copies
    // the folder into a path at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return fs::current_path();
}

}  // namespace

// Settled when this source file is compiled, so the macro has to be defined for it and not just
// for the callers.
bool Application::isDebugBuild() {
#ifdef STRIKER_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

bool Application::isDevelopmentBuild() {
    return DevelopmentBuildSetting();
}
void Application::SetDevelopmentBuild(bool on) {
    DevelopmentBuildSetting() = on;
}

namespace {
// Both function pointers are null until SetWorldLink is called, so users test them first.
Application::WorldLink& Link() {
    static Application::WorldLink link;
    return link;
}
}  // namespace

void Application::Quit() {
    if (Link().quit) Link().quit();
}

// Replaces both functions together; a default WorldLink cuts the tie again.
void Application::SetWorldLink(WorldLink link) {
    Link() = link;
}

void Application::OpenURL(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (std::ranges::find(kOpenableSchemes, scheme) == kOpenableSchemes.end() || HasControlCharacters(url)) {
        Debug::LogWarning("OpenURL: refused \"" + std::string(url) +
                          "\": only http, https, mailto and market links are opened");
        return;
    }
    Debug::Log("Opening URL " + std::string(url));
    // Without a desktop the log line above is the only effect, and that is not reported as an
    // error.
    if (DesktopPresent()) HandToDesktop(url);
}

std::string Application::persistentDataPath() {
    // A world without a data folder of its own uses the default one, so report that outside a world too.
    const fs::path dir = Link().dataDir ? Link().dataDir() : fs::path();
    return (dir.empty() ? DefaultDataPath() : dir).string();
}

std::string Application::dataPath() {
    // The macro must not end in a slash: the parent of "/a/b" is "/a", but that of "/a/b/" is
    // "/a/b".
    return fs::path(STRIKER_RESOURCES_DIR).parent_path().string();
}

fs::path Application::DefaultDataPath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (auto dataHome = Environment("XDG_DATA_HOME"); dataHome && fs::path(*dataHome).is_absolute()) {
        return fs::path(*dataHome) / "striker";
    }
    // Only names the folder; nothing here creates it.
    return HomeFolder() / ".local" / "share" / "striker";
}

SystemLanguage Application::systemLanguage() {
    if (LanguageOverride()) return *LanguageOverride();
    // The first variable that is not empty decides, even when its language is Unknown; later ones
    // are not tried after it.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = Environment(variable)) return LanguageOfLocale(*locale);
    }
    // Nothing set means the C locale.
    return SystemLanguage::English;
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
    LanguageOverride() = language;
}

// For example, "zh_TW.UTF-8" is cut to "zh_TW", splits into "zh" and "tw", is found as Chinese and
// ends as ChineseTraditional.
SystemLanguage Application::LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write a dash as in "pt-BR".
    const auto name = locale.substr(0, locale.find_first_of(".@"));
    // Tested before lowering, so case matters; "C.UTF-8" matches too, its codeset being gone by
    // now.
    if (name == "C" || name == "POSIX") return SystemLanguage::English;
    // Only the first separator splits, so "zh-Hant-TW" leaves "hant-tw" as the rest.
    const auto split = name.find_first_of("_-");
    const std::string language = Lowered(name.substr(0, split));
    const std::string rest =
        split == std::string_view::npos ? std::string() : Lowered(name.substr(split + 1));
    // Whole codes are compared, so "fil" does not match "fi" and reads as Unknown, as an empty
    // name does.
    const auto* known = std::ranges::find(kLanguageCodes, language, &LanguageCode::first);
    if (known == kLanguageCodes.end()) return SystemLanguage::Unknown;
    return known->second == SystemLanguage::Chinese ? ChineseOf(rest) : known->second;
}

}  // namespace engine
