// libFuzzer harness: any bytes as a touch script either read as one or are refused with a
// TouchScriptError; nothing else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "App/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        TouchScript::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const TouchScriptError&) {
    }
    return 0;
}
