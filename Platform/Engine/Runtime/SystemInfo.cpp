#include "Engine/Runtime/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/AtomicFile.h"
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

// Replaced whole or not at all, so that a full disk or a kill in the middle of the write leaves the old
// file as it was; a failure names its cause in the system's words.
void SaveIdentifier(const fs::path& file, const std::string& identifier) {
    std::error_code created;
    fs::create_directories(file.parent_path(), created);
    std::string error = created.message();
    if (created || !WriteFileAtomically(file, identifier + "\n", error)) {
        Debug::LogError("SystemInfo: could not save the device identifier to " + file.string() + ": " +
                        error);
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
