/*
 * Checks the services a program asks of its platform: the system language, the data folder,
 * opening links, and an identifier kept in a file of the data folder. The language and path tests
 * run tables of cases under environment variables that ScopedEnvironment sets and puts back. The
 * identifier tests give each world a TemporaryFolder as its data folder, then read the "device-id"
 * file and the captured log. They also block the writing in several ways, to show that a failure
 * is logged and leaves no half-written file behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/SystemInfo.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables (or unsets them, for none) for as long as it lives.
class ScopedEnvironment {
public:
    using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // The old value is saved before the new one is set, and a variable that did not exist is saved
    // as none, so the destructor unsets it again instead of leaving it empty.
    explicit ScopedEnvironment(const Values& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    // A copy would put the old values back a second time, perhaps while another instance relies on
    // its own.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            // The final 1 makes setenv replace a value that is already there.
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    Values saved_;
};

class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a string of
        // its own that can be changed. If it fails, the path stays empty.
        std::string pattern = (fs::temp_directory_path() / "application-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

WorldSettings SettingsIn(const fs::path& dataDir) {
    WorldSettings settings;
    settings.dataDir = dataDir;
    return settings;
}

// Reads the bytes as they are, so the tests can check the final newline too. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Application, LanguageOfLocaleNames) {
    // Covers both separators, any letter case and the encoding or modifier after the code. For
    // Chinese the region or script decides: zh_TW is traditional and zh_SG simplified, while a
    // bare zh stays general. The whole code has to match: fil_PH must not be read as Finnish for
    // its first two letters.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE", SystemLanguage::German},
        {"de_AT@euro", SystemLanguage::German},
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt-BR", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ES_es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"english", SystemLanguage::Unknown},  // a word, not a code, even if it starts with one
        {"xx_YY.UTF-8", SystemLanguage::Unknown},
        {"fil_PH", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        // Compares names and not enum values, so a failure prints readable languages.
        EXPECT_EQ(SystemLanguageName(Application::LanguageOfLocale(locale)), SystemLanguageName(language))
            << '"' << locale << '"';
    }
}

TEST(Application, SystemLanguageReadsTheFirstLocaleVariableThatIsSet) {
    using Env = ScopedEnvironment::Values;
    // Each case names all three variables, so none from the environment that runs the tests can
    // leak in. The first one set decides even if its language is unknown, and with none set the
    // answer is English.
    const std::pair<Env, SystemLanguage> cases[] = {
        {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, SystemLanguage::Italian},
        {{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, SystemLanguage::German},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR"}}, SystemLanguage::French},  // empty is unset
        {{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "xx_XX"}},
         SystemLanguage::Unknown},
        {{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}},
         SystemLanguage::English},
    };
    for (const auto& [environment, language] : cases) {
        ScopedEnvironment scoped(environment);
        EXPECT_EQ(SystemLanguageName(Application::systemLanguage()), SystemLanguageName(language));
    }
}

TEST(Application, SystemLanguageOverrideWinsUntilCleared) {
    ScopedEnvironment scoped(ScopedEnvironment::Values{{"LC_ALL", "fr_FR.UTF-8"}});
    Application::SetSystemLanguageOverride(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    // The override holds for the whole process, so clearing it also keeps it from reaching later
    // tests.
    Application::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
}

TEST(Application, DefaultDataPathFollowsTheXdgRules) {
    using Env = ScopedEnvironment::Values;
    // A relative XDG_DATA_HOME counts as not set, so the second case falls back to the folder
    // below HOME just as the third does.
    const std::pair<Env, fs::path> cases[] = {
        {{{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/ann"}}, "/srv/data/striker"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/striker"},
        {{{"XDG_DATA_HOME", std::nullopt}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/striker"},
    };
    for (const auto& [environment, expected] : cases) {
        ScopedEnvironment scoped(environment);
        EXPECT_EQ(Application::DefaultDataPath(), expected);
    }
}

// Without a desktop nothing is started, so the log says what OpenURL decided.
TEST(Application, OpenUrlHandsOverOnlyWebMailAndStoreLinks) {
    ScopedEnvironment noDesktop(
        ScopedEnvironment::Values{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    // The scheme must match as a whole from the first character, in any letter case: httpsx and
    // xhttps both fail. A good scheme is not enough either, since a line break later in the link
    // gets it refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/privacy?lang=fr", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:support@example.com", true},
        {"market://details?id=com.ludrex.striker", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"httpsx://example.com", false},
        {"xhttps://example.com", false},
        {"-https://example.com", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\n--help", false},
    };
    for (const auto& [url, opened] : cases) {
        // A fresh capture for each link, so a line logged for an earlier one cannot satisfy the
        // checks. Each link must give one of the two messages and not the other.
        LogCapture log;
        Application::OpenURL(url);
        EXPECT_EQ(log.Contains(std::string("Opening URL ") + url, LogLevel::Info), opened) << url;
        EXPECT_EQ(log.Contains("refused", LogLevel::Warning), !opened) << url;
    }
}

TEST(SystemInfo, DeviceIdentifierStaysWithItsDataFolder) {
    TemporaryFolder first, second;
    std::string identifier;
    {
        // Each world lives in its own block, so it is gone before the next one starts with another
        // data folder.
        World world(SettingsIn(first.path()));
        identifier = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9a-f]{32}"))) << identifier;
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), identifier);
    }
    EXPECT_EQ(ReadFile(first.path() / "device-id"), identifier + "\n");
    {
        World world(SettingsIn(second.path()));
        EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), identifier);
    }
    // A new world on the first folder must read the saved identifier back and not make another.
    World again(SettingsIn(first.path()));
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), identifier);
}

TEST(SystemInfo, DamagedDeviceIdentifierFileIsReplaced) {
    TemporaryFolder folder;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the world starts. It has the right length, but its capital letters do not fit the
    // lower case pattern.
    std::ofstream(folder.path() / "device-id") << "0123456789ABCDEF0123456789ABCDEF\n";  // upper case
    World world(SettingsIn(folder.path()));
    LogCapture log;
    const std::string identifier = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(log.Contains("device-id", LogLevel::Error));
    EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9a-f]{32}"))) << identifier;
    EXPECT_EQ(ReadFile(folder.path() / "device-id"), identifier + "\n");
}

// Files beside the identifier that its writing left behind.
std::ptrdiff_t TemporaryFilesIn(const fs::path& folder) {
    return std::ranges::count_if(fs::directory_iterator(folder), [](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        // Counts names such as "device-id.tmp" or ".device-id-1", but not "device-id" itself.
        return name.starts_with("device-id") ? name != "device-id" : name.starts_with(".device-id");
    });
}

TEST(SystemInfo, AnUnsavableDeviceIdentifierLogsTheRealReasonAndLeavesNoTemporaryFile) {
    // Each case first puts an obstacle into a fresh folder with block, then names the data folder
    // to use with dataDir. The reason is the system's error text that the log must contain.
    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        fs::path (*dataDir)(const fs::path& folder);
        const char* reason;
    };
    const Case cases[] = {
        {"the identifier's place is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "device-id" / "in-the-way"); },
         [](const fs::path& folder) { return folder; }, "Is a directory"},
        {"the data folder is a file",
         [](const fs::path& folder) { std::ofstream(folder / "data") << "a file"; },
         [](const fs::path& folder) { return folder / "data"; }, "Not a directory"},
    };
    for (const Case& blocked : cases) {
        SCOPED_TRACE(blocked.name);
        TemporaryFolder folder;
        blocked.block(folder.path());
        World world(SettingsIn(blocked.dataDir(folder.path())));
        LogCapture log;
        const std::string identifier = SystemInfo::deviceUniqueIdentifier();
        // A failed save does not fail the call: the caller still gets a well-formed identifier.
        EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9a-f]{32}"))) << identifier;
        EXPECT_TRUE(log.Contains("could not save the device identifier", LogLevel::Error));
        EXPECT_TRUE(log.Contains(blocked.reason, LogLevel::Error)) << "the log names the real reason";
        EXPECT_EQ(TemporaryFilesIn(folder.path()), 0);
    }
}

// A full disk, here a file size limit below an identifier's length: the damaged file being replaced
// stays as it was rather than being cut short.
TEST(SystemInfo, AFullDiskLeavesTheOldIdentifierFileWhole) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "device-id";
    std::ofstream(file) << "not an identifier\n";
    enum Outcome { kNotSetUp = 1, kNotSaid };
    // The limit is set in a child process because it holds for a whole process, and a lowered hard
    // limit cannot be raised again without privileges. The test process keeps its own limits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        World world(SettingsIn(folder.path()));
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that can be logged.
        signal(SIGXFSZ, SIG_IGN);
        // 8 bytes are too few for the 32 digits and the newline of an identifier.
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNotSetUp);
        LogCapture log;
        SystemInfo::deviceUniqueIdentifier();
        // _exit leaves without running destructors, so the child does not delete the folder that
        // the parent still has to look at. The exit code carries the result, with 0 for success.
        _exit(log.Contains("File too large", LogLevel::Error) ? 0 : kNotSaid);
    }
    int status = 0;
    // Waits for the child to end, so the file checks below see its final state.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(file), "not an identifier\n");
    EXPECT_EQ(TemporaryFilesIn(folder.path()), 0);
}

}  // namespace
}  // namespace engine
