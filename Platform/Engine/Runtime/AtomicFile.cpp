/*
 * Fills a uniquely named temporary file, flushes it and renames it over the target. Each step runs
 * only if the ones before it worked, and the first failure becomes the reported reason.
 */
#include "Engine/Runtime/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

namespace fs = std::filesystem;

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        // A signal arrived before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // One write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file in the same folder, so that the rename stays within one file system.
int CreateBeside(const fs::path& file, std::string& temporary) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + a string in Release.
    std::string name = ".";
    name += file.filename().string();
    name += ".XXXXXX";
    temporary = (folder / name).string();
    // mkstemp overwrites the six X in place, so `temporary` then holds the real name.
    return ::mkstemp(temporary.data());
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    std::string temporary;
    const int descriptor = CreateBeside(file, temporary);
    if (descriptor < 0) {
        error = std::string("cannot create a file beside it: ") + std::strerror(errno);
        return false;
    }
    // Holds the first error's text, since later calls may change errno.
    std::string problem;
    struct stat old {};
    if (!WriteAll(descriptor, bytes)) {
        problem = std::strerror(errno);
    } else if (::stat(file.c_str(), &old) == 0 && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        problem = std::strerror(errno);
    } else if (::fsync(descriptor) != 0) {
        problem = std::strerror(errno);
    }
    // Closes on failure too, but keeps an earlier reason.
    if (::close(descriptor) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) problem = std::strerror(errno);
    if (problem.empty()) return true;
    error = problem;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace engine
