// The runtime room stands below the object model and so cannot ask the running world itself: its
// logging names a line's context object, its trace stamps game time, and the application quits
// the world and reports its data folder through the hooks filled in here, once, at start-up.

#include "Engine/Objects/Object.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

namespace {

[[maybe_unused]] const bool linked = [] {
    Debug::SetContextNamer([](const Object& context) { return context.name(); });
    Trace::SetClock([] { return World::exists() ? Time::time() : 0.0; });
    Application::SetWorldLink({
        .quit =
            [] {
                if (World::exists()) World::current().Quit();
            },
        .dataDir =
            [] { return World::exists() ? World::current().settings().dataDir : std::filesystem::path(); },
    });
    return true;
}();

}  // namespace

}  // namespace engine
