#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Vector2.h"
#include "Render/AdOverlay.h"
#include "Render/CanvasRenderer.h"
#include "Render/Font.h"
#include "Render/SceneRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    // Portrait, in the phone's proportions (1242 × 2688 a third of the size).
    int width = 414;
    int height = 896;
    std::filesystem::path fontFile = STRIKER_FONT_FILE;
};

// The desktop window that stands in for the phone's screen: an SDL window with an OpenGL context
// that draws the current world (the scene, then the canvases) and passes the player's input on. The
// left mouse button is finger 0 (press, drag and release are touch down, move and up), except while a
// full-screen advert covers the game, when a click goes to the advert's card; losing the
// focus or being minimised pauses the application and getting it back resumes it (the game's
// frames stop meanwhile, as on a phone: see WaitWhilePaused); closing the window or pressing Escape
// asks the run to end.
class Window {
public:
    // None when no window can be opened (no display), with the reason in `problem`.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels: the screen size the world should run at.
    int width() const { return width_; }
    int height() const { return height_; }

    // Hands the waiting events to the current world.
    void PollEvents();
    bool closeRequested() const { return closeRequested_; }
    // The application is in the background: no frame should run.
    bool paused() const { return paused_; }
    // Waits a moment for events while paused and hands them over, showing the last picture again
    // when the desktop asks for it; returns at once when not paused.
    void WaitWhilePaused();

    // Draws the current world into the back buffer.
    void Draw();
    // What the back buffer holds: RGB bytes, rows from the top.
    std::vector<unsigned char> ReadPixels() const;
    // Writes what the back buffer holds as a PNG file; false (after an error line) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Shows the back buffer.
    void Present();

private:
    Window(SDL_Window* window, void* context, const WindowSettings& settings);
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void Press(const Vector2& position);
    void Release(const Vector2& position);
    void Resized();
    void SetPaused(bool paused);

    SDL_Window* window_;
    void* context_;
    int width_ = 0;
    int height_ = 0;
    bool fingerDown_ = false;   // on the game
    bool cardPressed_ = false;  // on a full-screen advert's card
    bool paused_ = false;
    bool exposed_ = false;
    bool closeRequested_ = false;
    std::unique_ptr<Font> font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvases_;
    std::unique_ptr<AdOverlay> adverts_;
};

}  // namespace engine
