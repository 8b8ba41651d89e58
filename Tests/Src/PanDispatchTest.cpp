/*
 * Sends touches through a small world and checks which pan hooks reach a Movable, in what order
 * and with what values. The fixture builds a controller object with Game and PanController and
 * puts a recording receiver below it, then runs a frame so that the input is bound. Touches are
 * queued on the touch system and take effect in the next frame, after which the tests compare the
 * receiver's list of calls.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/World.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Movable.h"
#include "Src/Scripts/PanController.h"
#include "Touch/TouchSystem.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Records every hook it receives, with its values.
class RecordingMovable : public Movable {
public:
    // Kept in order of arrival, so a test can check the sequence as well as the values.
    std::vector<std::string> calls;
    void GesturePanDelta(float x, float y) override { Note("Delta", x, y); }
    void GesturePanDelta(float x, float y, Pan&) override { Note("DeltaPan", x, y); }
    void GesturePanDeltaX(float x) override { Note("DeltaX", x); }
    void GesturePanDeltaX(float x, Pan&) override { Note("DeltaXPan", x); }
    void GesturePanDeltaY(float y) override { Note("DeltaY", y); }
    void GesturePanDeltaY(float y, Pan&) override { Note("DeltaYPan", y); }
    void GesturePanDown() override { Note("Down"); }
    void GesturePanDown(Pan&) override { Note("DownPan"); }
    void GesturePanUp() override { Note("Up"); }
    void GesturePanUp(Pan&) override { Note("UpPan"); }
    void GesturePanDistance(float x, float y) override { Note("Distance", x, y); }

private:
    // Values are cut to whole numbers, and hooks without values are written with two zeros, as in
    // "Down 0 0".
    void Note(const char* hook, float a = 0, float b = 0) {
        calls.push_back(std::string(hook) + " " + std::to_string(static_cast<int>(a)) + " " +
                        std::to_string(static_cast<int>(b)));
    }
};

class PanDispatch : public ::testing::Test {
protected:
    PanDispatch() : world_(Settings()) {
        world_.LoadEmptyScene("Test");
        // The reference height is thus 2688, and distances in pixels are doubled on their way to
        // the receiver.
        engine::Screen::SetResolution(621, 1344);  // half of the reference height
        auto& controller = GameObject::Create("GameController");
        controller.AddComponent<Game>();
        pan_ = &controller.AddComponent<PanController>();
        // The receiver is in place before the first frame, in which the controller starts and
        // binds.
        receiver_ = &GameObject::Create("Player", &controller.transform()).AddComponent<RecordingMovable>();
        Frame();  // the controller starts, enters Home and binds the input
    }
    ~PanDispatch() override { std::filesystem::remove_all(Settings().dataDir); }
    // Static because it is called while the first member is still being initialised. The process
    // id keeps parallel runs apart, and the same path comes back when the destructor removes the
    // directory.
    static engine::WorldSettings Settings() {
        engine::WorldSettings settings;
        settings.dataDir =
            std::filesystem::temp_directory_path() / ("striker-pan-dispatch-" + std::to_string(getpid()));
        settings.runBootHooks = false;
        return settings;
    }
    engine::TouchSystem& touches() { return world_.System<engine::TouchSystem>(); }
    void Frame() { world_.Frame(1.0 / 60); }

    engine::World world_;
    PanController* pan_ = nullptr;
    RecordingMovable* receiver_ = nullptr;
};

TEST_F(PanDispatch, EveryPhaseReachesTheReceiverScaledByTheScreenHeight) {
    touches().Down(0, Vector2(100, 600));
    Frame();
    touches().Move(0, Vector2(150, 600));  // begins
    Frame();
    touches().Move(0, Vector2(250, 600));  // 100 pixels on a screen half the reference height
    Frame();
    touches().Up(0, Vector2(250, 600));
    Frame();
    // The distance counts from the touch-down: (250 - 100) * 2 = 300. The delta counts from the
    // previous move: (250 - 150) * 2 = 200. The move that begins the pan yields just the two Down
    // hooks, and the plain form of a hook comes before the one that takes the Pan.
    EXPECT_EQ(receiver_->calls,
              (std::vector<std::string>{"Down 0 0", "DownPan 0 0", "Distance 300 0", "Delta 200 0",
                                        "DeltaPan 200 0", "DeltaX 200 0", "DeltaXPan 200 0", "DeltaY 0 0",
                                        "DeltaYPan 0 0", "Up 0 0", "UpPan 0 0"}));
}

TEST_F(PanDispatch, ARebindLeavesOneRecognizer) {
    // The fixture's frame has already bound the input once, so this is a second binding. If the
    // first recognizer stayed, the receiver would record "Down 0 0" twice.
    pan_->Reset();
    touches().Down(0, Vector2(100, 600));
    // Touch-down and move are queued together here, and one frame is enough for the pan to begin.
    touches().Move(0, Vector2(150, 600));
    Frame();
    EXPECT_EQ(std::count(receiver_->calls.begin(), receiver_->calls.end(), "Down 0 0"), 1);
}

}  // namespace
