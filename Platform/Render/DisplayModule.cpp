// The window module's entry: the desktop window and its sound output behind the Display interface.
#include "Render/Display.h"
#include "Render/SoundOutput.h"
#include "Render/Window.h"

namespace engine {
namespace {

class WindowDisplay final : public Display {
public:
    explicit WindowDisplay(std::unique_ptr<Window> window) : window_(std::move(window)) {}

    int width() const override { return window_->width(); }
    int height() const override { return window_->height(); }
    void PollEvents() override {
        window_->PollEvents();
        FollowThePause();
    }
    bool closeRequested() const override { return window_->closeRequested(); }
    bool paused() const override { return window_->paused(); }
    void WaitWhilePaused() override {
        window_->WaitWhilePaused();
        FollowThePause();
    }
    void Draw() override { window_->Draw(); }
    void Present() override { window_->Present(); }
    bool SaveScreenshot(const std::filesystem::path& file) const override {
        return window_->SaveScreenshot(file);
    }
    std::shared_ptr<AudioMixer> OpenSound(std::string& problem) override {
        sound_ = SoundOutput::Open(problem);
        return sound_ ? sound_->mixer() : nullptr;
    }

private:
    // The sound stops while the application is paused, as on a phone.
    void FollowThePause() {
        if (sound_) sound_->SetPaused(window_->paused());
    }

    // The sound closes before the window, as it opened after it.
    std::unique_ptr<Window> window_;
    std::unique_ptr<SoundOutput> sound_;
};

}  // namespace
}  // namespace engine

extern "C" void StrikerOpenDisplay(int width, int height, std::unique_ptr<engine::Display>& display,
                                   std::string& problem) {
    auto window = engine::Window::Open({.width = width, .height = height}, problem);
    if (window) display = std::make_unique<engine::WindowDisplay>(std::move(window));
}
