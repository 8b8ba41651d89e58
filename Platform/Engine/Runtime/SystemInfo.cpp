#include "Engine/Runtime/SystemInfo.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIdentifierLength = 32;
constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Copying the buffer catches a failed read (a folder in the file's place throws) and leaves the text
    // short.
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// The text after the colon on the first line that starts with `label` ("MemTotal", "model name").
std::optional<std::string> FieldOf(const fs::path& file, std::string_view label) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && Trimmed(std::string_view(line).substr(0, colon)) == label) {
            return std::string(Trimmed(std::string_view(line).substr(colon + 1)));
        }
    }
    return std::nullopt;
}

utsname Uname() {
    utsname names{};
    if (uname(&names) != 0) std::snprintf(names.sysname, sizeof names.sysname, "Linux");
    return names;
}

bool IsIdentifier(std::string_view text) {
    return text.size() == kIdentifierLength &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
    std::random_device device;
    std::string identifier;
    while (identifier.size() < kIdentifierLength) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()));
        identifier += word;
    }
    return identifier;
}

// Writes all of `text`; false with errno set when the file system refuses.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Written to a file beside it and renamed over it, so that a full disk or a kill in the middle of the
// write leaves the old file whole. Returns why it failed, in the system's words.
std::optional<std::string> WriteReplacing(const fs::path& file, std::string_view text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error.message();
    const fs::path temporary = file.string() + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    int reason = 0;
    if (!WriteAll(fd, text) || fsync(fd) != 0) reason = errno;
    if (close(fd) != 0 && reason == 0) reason = errno;
    if (reason == 0 && rename(temporary.c_str(), file.c_str()) == 0) return std::nullopt;
    if (reason == 0) reason = errno;
    unlink(temporary.c_str());
    return std::strerror(reason);
}

void SaveIdentifier(const fs::path& file, const std::string& identifier) {
    if (const std::optional<std::string> failure = WriteReplacing(file, identifier + "\n")) {
        Debug::LogError("SystemInfo: could not save the device identifier to " + file.string() + ": " +
                        *failure);
    }
}

std::string LoadOrMakeIdentifier(const fs::path& folder) {
    const fs::path file = folder / "device-id";
    std::error_code error;
    if (fs::exists(file, error)) {
        const std::string stored(Trimmed(ReadText(file)));
        if (IsIdentifier(stored)) return stored;
        Debug::LogError("SystemInfo: " + file.string() + " does not hold a device identifier; replacing it");
    }
    std::string identifier = NewIdentifier();
    SaveIdentifier(file, identifier);
    return identifier;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    // Remembered per folder, so that it stays the same within a run even where the folder is read-only.
    static fs::path folder;
    static std::string identifier;
    const fs::path current = Application::persistentDataPath();
    if (identifier.empty() || current != folder) {
        identifier = LoadOrMakeIdentifier(current);
        folder = current;
    }
    return identifier;
}

std::string SystemInfo::deviceModel() {
    const std::string product(Trimmed(ReadText("/sys/devices/virtual/dmi/id/product_name")));
    return product.empty() ? "Desktop" : product;
}

std::string SystemInfo::operatingSystem() {
    const utsname names = Uname();
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

int SystemInfo::systemMemorySize() {
    // "MemTotal:       16314764 kB"
    const auto total = FieldOf("/proc/meminfo", "MemTotal");
    if (!total) return 0;
    long long kilobytes = 0;
    if (std::sscanf(total->c_str(), "%lld", &kilobytes) != 1) return 0;
    return static_cast<int>(kilobytes / 1024);
}

int SystemInfo::processorCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::processorFrequency() {
    // "cpu MHz         : 2803.201"
    const auto clock = FieldOf("/proc/cpuinfo", "cpu MHz");
    double megahertz = 0;
    if (!clock || std::sscanf(clock->c_str(), "%lf", &megahertz) != 1) return 0;
    return static_cast<int>(megahertz + 0.5);
}

std::string SystemInfo::processorType() {
    if (auto model = FieldOf("/proc/cpuinfo", "model name"); model && !model->empty()) return *model;
    return Uname().machine;
}

}  // namespace engine
