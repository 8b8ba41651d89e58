#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Runtime/SystemLanguage.h"

namespace engine {

// What the game knows about itself and the device it runs on, and the few requests it makes of
// the operating system (quit, open a link).
class Application {
public:
    Application() = delete;

    static bool isEditor() { return false; }
    // Debug builds are those compiled with STRIKER_DEBUG_BUILD.
    static bool isDebugBuild();
    // Development builds show diagnostics to the player; by default exactly the debug builds do.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);

    // Asks the current world to stop after its frame.
    static void Quit();
    // What the running world answers: the object model, which stands above this room, fills it
    // in. Outside a world there is nothing to quit, and the data folder is the default one.
    struct WorldLink {
        void (*quit)() = nullptr;
        std::filesystem::path (*dataDir)() = nullptr;  // empty outside a world
    };
    static void SetWorldLink(WorldLink link);
    // Opens http, https, mailto and market links in the desktop's handler when there is a desktop;
    // any other link is refused with a warning, so content can never run a local program.
    static void OpenURL(std::string_view url);

    // The current world's data folder.
    static std::string persistentDataPath();
    // The project's asset folder, which holds the game's content and its build-time files.
    static std::string dataPath();
    // $XDG_DATA_HOME/striker, else ~/.local/share/striker.
    static std::filesystem::path DefaultDataPath();

    static std::string identifier() { return "com.ludrex.striker"; }
    static std::string version() { return "1.0.0"; }
    static std::string productName() { return "Striker"; }
    static std::string installerName() { return "manual"; }

    // From the first of LC_ALL, LC_MESSAGES and LANG that is set, unless an override is in place.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);
    // The language of a locale name such as "fr_FR.UTF-8"; the C and POSIX locales read as English.
    static SystemLanguage LanguageOfLocale(std::string_view locale);
};

}  // namespace engine
