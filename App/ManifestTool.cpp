// striker-manifest: the build-time fix-up of an Android manifest, on a file given by path.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Utils/OVXmlHandler.h"

namespace {

constexpr int kUsageError = 2;

}  // namespace

// Exits with 2 for help or a wrong argument count, 1 when the path is no regular file or the
// fix-up reports failure, and 0 otherwise.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        std::cerr
            << "Usage: striker-manifest FILE\n"
               "Adds to the Android manifest FILE the location permissions and the activities that the\n"
               "header-bidding ad SDK needs, when they are missing. A file that cannot be read or is not\n"
               "XML is left as it is.\n";
        return kUsageError;
    }
    const std::filesystem::path file = argv[1];
    // Set before the fix-up runs, so that lines logged during it go to stderr under the tool's
    // name.
    engine::Debug::SetSink(
        [](engine::LogLevel, const std::string& line) { std::cerr << "striker-manifest: " << line << '\n'; });
    if (!std::filesystem::is_regular_file(file)) {
        std::cerr << "striker-manifest: " << file.string() << ": no such file\n";
        return 1;
    }
    return OVXmlHandler().InitAmazon(file) ? 0 : 1;
}
