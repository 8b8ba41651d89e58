#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// The desktop window and its sound as the executable sees them. They live in a module of their own
// (with SDL, OpenGL and what those bring), loaded only when a window is asked for: a headless run
// never loads the window's libraries.
class Display {
public:
    virtual ~Display() = default;

    // The drawable size in pixels: the screen size the world should run at.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Hands the waiting events to the current world.
    virtual void PollEvents() = 0;
    virtual bool closeRequested() const = 0;
    // The application is in the background: no frame should run.
    virtual bool paused() const = 0;
    // Waits a moment for events while paused and hands them over; returns at once when not paused.
    virtual void WaitWhilePaused() = 0;
    // Draws the current world into the back buffer, and shows it.
    virtual void Draw() = 0;
    virtual void Present() = 0;
    // Writes what the back buffer holds as a PNG file; false (after an error line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) const = 0;
    // The sound device's mixer; none when there is no sound device, with the reason in `problem`.
    virtual std::shared_ptr<AudioMixer> OpenSound(std::string& problem) = 0;
};

// The module's entry, looked up by this name: opens the window, or leaves `display` empty and says
// why in `problem`.
using OpenDisplayFunction = void(int width, int height, std::unique_ptr<Display>& display,
                                 std::string& problem);
inline constexpr const char* kOpenDisplaySymbol = "StrikerOpenDisplay";

}  // namespace engine
