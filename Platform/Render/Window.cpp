/*
 * Opens an SDL window with an OpenGL context, turns its events into touches, pauses and a close
 * request, and draws the scene, canvases and adverts into the back buffer. Events come in through
 * PollEvents, or through WaitWhilePaused while the window is in the background, and Handle sorts
 * them. A frame is Draw, then ReadPixels or SaveScreenshot if wanted, then Present. Drawing, input
 * and screenshots share one drawable size in pixels, which Resized keeps up to date.
 */
#include "Render/Window.h"

#include <GL/gl.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Engine/Objects/Screen.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Touch/TouchSystem.h"

namespace engine {

namespace {

constexpr int kFinger = 0;
// How long a paused window waits for an event before it lets the caller look at its quit signals.
constexpr int kPausedWaitMs = 100;

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& problem) {
    // Only a desktop session counts as a display: SDL's console drivers would take over the screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        problem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window, so they must be set before it.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("Striker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                         settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    // Creating the context also makes it current on this thread, so the renderers built in the
    // constructor can already use OpenGL.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // The error text is taken before the cleanup, whose own SDL calls could replace it.
        problem = std::string("cannot open a window with OpenGL (") + SDL_GetError() + ")";
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    return std::unique_ptr<Window>(new Window(window, context, settings));
}

// The canvas and advert renderers are handed the font by reference, so font_ has to be declared
// before them in the class: members are initialised in declaration order, not in the order of this
// list.
Window::Window(SDL_Window* window, void* context, const WindowSettings& settings)
    : window_(window),
      context_(context),
      font_(std::make_unique<Font>(settings.fontFile)),
      scene_(std::make_unique<SceneRenderer>()),
      canvases_(std::make_unique<CanvasRenderer>(*font_)),
      adverts_(std::make_unique<AdOverlay>(*font_)) {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

Window::~Window() {
    // The renderers free their textures while the context is still there.
    adverts_.reset();
    canvases_.reset();
    scene_.reset();
    font_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of the desktop bus
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

// Sleeps until the first event or the time limit, then empties the queue, so a paused window costs
// little work and still reacts quickly.
void Window::WaitWhilePaused() {
    if (!paused_) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kPausedWaitMs)) Handle(event);
    PollEvents();
    // The pause is checked again because an event just handled may have ended it. Clearing the
    // flag turns several expose events into one redraw.
    if (paused_ && std::exchange(exposed_, false)) {
        Draw();
        Present();
    }
}

void Window::Handle(const SDL_Event& event) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Mouse positions are in window units, which a high-density screen packs with more pixels.
    auto pixels = [&](int x, int y) {
        // With a 414-unit window over 828 pixels, x = 100 becomes 100 * 828 / 414 = 200. The lower
        // bound of 1 keeps a window of size zero from dividing by zero.
        return Vector2(static_cast<float>(x * width_) / static_cast<float>(std::max(windowWidth, 1)),
                       static_cast<float>(y * height_) / static_cast<float>(std::max(windowHeight, 1)));
    };
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) closeRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Press(pixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Hovering, and a drag that began on an advert, send nothing: a move without a touch
            // down before it would make no sense to the game.
            if (fingerDown_)
                World::current().System<TouchSystem>().Move(kFinger, pixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Release(pixels(event.button.x, event.button.y));
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        default:
            break;
    }
}

// Whoever gets the press keeps it until the button comes up. At most one of the two flags is set,
// and a second press before the release is ignored.
void Window::Press(const Vector2& position) {
    if (fingerDown_ || cardPressed_) return;
    // A full-screen advert covers the game: a press on it never reaches the game.
    if (AdOverlay::Covers()) {
        cardPressed_ = true;
        return;
    }
    fingerDown_ = true;
    World::current().System<TouchSystem>().Down(kFinger, position);
}

void Window::Release(const Vector2& position) {
    if (std::exchange(cardPressed_, false)) {
        // If the advert went away by itself between press and release, the click is dropped rather
        // than passed to the game underneath.
        if (AdOverlay::Covers()) AdOverlay::Click(width_, height_, position);
    } else if (std::exchange(fingerDown_, false)) {
        // A touch that began on the game ends there, even if an advert came up meanwhile.
        World::current().System<TouchSystem>().Up(kFinger, position);
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        // Minimising a window can bring both events; SetPaused ignores the second.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resized();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        default:
            break;
    }
}

// The window's own size and the world's screen size change together, so touches, layout and
// drawing keep using the same pixels.
void Window::Resized() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::SetResolution(width_, height_);
}

void Window::SetPaused(bool paused) {
    // Lets through real changes only, so the trace and the world see pause and resume strictly in
    // turn.
    if (paused == paused_) return;
    paused_ = paused;
    Trace::Line("input", paused ? "pause" : "resume");
    World::current().SetPaused(paused);
}

// The order is the stacking: canvases go over the scene, and adverts over both.
void Window::Draw() {
    scene_->Draw(width_, height_);
    canvases_->Draw(width_, height_);
    adverts_->Draw(width_, height_);
}

std::vector<unsigned char> Window::ReadPixels() const {
    const int rowBytes = 3 * width_;
    std::vector<unsigned char> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(height_));
    // OpenGL pads rows to 4 bytes by default. At a width of 414 a row is 1242 bytes and would be
    // padded to 1244, skewing the picture and running past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Swapping leaves the back buffer's contents undefined, so pixels have to be read after Draw
    // and before Present.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads rows from the bottom up.
    std::vector<unsigned char> fromTop(pixels.size());
    for (int row = 0; row < height_; ++row) {
        // At a height of 896, row 0 from OpenGL lands in row 895 and row 895 in row 0.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * rowBytes, rowBytes,
                    fromTop.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - row) * rowBytes);
    }
    return fromTop;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    const auto pixels = ReadPixels();
    if (!stbi_write_png(file.c_str(), width_, height_, 3, pixels.data(), 3 * width_)) {
        Debug::LogError("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
