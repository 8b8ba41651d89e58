#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `bytes` so that it is never seen half written: they go to a new file beside
// it, which reaches the disk and then is renamed over the old one, keeping the old one's permissions.
// A full disk, a refused write or a kill at any moment leaves the old file whole. False, with the
// reason in `error` and no temporary file left behind, when the file could not be replaced.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
