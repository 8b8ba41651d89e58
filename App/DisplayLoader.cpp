/*
 * Loads a shared library from the executable's own folder, looks up a factory function in it by
 * name and lets that function fill in the display. A failure at either step gives the caller a
 * null pointer with the reason in `problem`.
 */
#include "App/DisplayLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

// The module stays loaded for the rest of the process: the display's code lives in it.
void* LoadModule(std::string& problem) {
    // A failed load leaves this null, so the next call tries again.
    static void* module = nullptr;
    if (module) return module;
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const auto file = folder / STRIKER_WINDOW_MODULE;
    module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) problem = std::string("cannot load the window module: ") + dlerror();
    return module;
}

}  // namespace

std::unique_ptr<engine::Display> OpenDisplay(int width, int height, std::string& problem) {
    void* module = LoadModule(problem);
    if (!module) return nullptr;
    auto* open = reinterpret_cast<engine::OpenDisplayFunction*>(dlsym(module, engine::kOpenDisplaySymbol));
    if (!open) {
        problem = std::string("the window module has no ") + engine::kOpenDisplaySymbol;
        return nullptr;
    }
    std::unique_ptr<engine::Display> display;
    open(width, height, display, problem);
    return display;
}
