// libFuzzer harness: any bytes as a content file are read and built as a scene and as a template,
// with the game's own components and resources. Broken content gives error lines and nothing else:
// no exception, crash, leak or unbounded recursion.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Engine/Content/ContentBuilder.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"

namespace {

// One engine for the whole run, its data in a scratch folder removed at exit and its log lines dropped.
struct FuzzWorld {
    FuzzWorld()
        : dataDir(std::filesystem::temp_directory_path() / ("striker-fuzz-" + std::to_string(getpid()))) {
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        engine::WorldSettings settings;
        settings.dataDir = dataDir;
        settings.runBootHooks = false;
        world = std::make_unique<engine::World>(settings);
    }
    ~FuzzWorld() {
        world.reset();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzWorld fuzzWorld;
    const auto content =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!content) return 0;
    engine::ContentBuilder::BuildScene(*content, "fuzz");
    engine::ContentBuilder::BuildTemplate(*content, "fuzz");
    return 0;
}
