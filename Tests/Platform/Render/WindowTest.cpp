// The desktop window: the scene and the canvases drawn, the mouse as finger 0, focus as pause and
// Escape as quit. Runs under an X server (see Tests/CMakeLists.txt).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cameras/Camera.h"
#include "Effects/Material.h"
#include "Effects/MeshRenderer.h"
#include "Effects/ParticleSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Objects/Script.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/SphereCollider.h"
#include "Platform/TestWorld.h"
#include "Render/SceneRenderer.h"
#include "Render/Window.h"
#include "Sdk/AdMediationSdk.h"
#include "Touch/PanGestureRecognizer.h"
#include "Touch/TouchSystem.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"

namespace engine {
namespace {

// Keeps each pause notice in the order it came, so a test can check both how many there were and
// what they said. Two notices for one loss of focus would show as an extra entry.
class PauseProbe final : public Script {
public:
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

}  // namespace

ENGINE_COMPONENT(PauseProbe, 0)

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 400;

struct Pixel {
    int r, g, b;
};

// A window of 200 x 400 pixels over a world of the same screen size, with the effects fixtures
// (Materials/Grass) and an empty scene.
class WindowTest : public ::testing::Test {
protected:
    // Runs while the members are being built, and returns a value, so it uses EXPECT: ASSERT may
    // only stand in functions that return nothing. A failed open is reported here with its reason
    // and passed on as null for SetUp to catch.
    static std::unique_ptr<Window> OpenWindow() {
        std::string problem;
        auto window = Window::Open({.width = kWidth, .height = kHeight}, problem);
        EXPECT_TRUE(window) << problem;
        return window;
    }

    // The world's screen gets the window's size, so mouse positions, canvas units and the pixels
    // read back can be compared without any scaling.
    WindowTest()
        : window_(OpenWindow()), world_([](WorldSettings& settings) {
              settings.screenWidth = kWidth;
              settings.screenHeight = kHeight;
              settings.resourceRoots = {std::string(STRIKER_TEST_FIXTURES) + "/Effects"};
          }) {}

    // A fatal failure in SetUp keeps the test body from running, so the tests use window_ without
    // checking it. Constructors of derived fixtures run before this check and must not rely on the
    // window.
    void SetUp() override { ASSERT_TRUE(window_); }

    // Input, one frame and the drawing, as the game's loop does.
    void Frame() {
        // Polling comes first so that pushed events take effect in this very frame, and drawing
        // last so that At() sees the frame's outcome. With another order, the tests that push and
        // then check after one call would look at an older state.
        window_->PollEvents();
        world_.Frames(1);
        window_->Draw();
    }
    // Reads the whole picture again on each call: three bytes a pixel, rows of kWidth, the top row
    // first. At(100, 200) starts at byte 3 * (200 * 200 + 100) = 120300. x and y must lie inside
    // the window, and the window must still have its opening width.
    Pixel At(int x, int y) const {
        const auto pixels = window_->ReadPixels();
        const size_t at = 3 * (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x));
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // SDL copies the event into its queue, so the caller may change and reuse its own.
    // SDL_PushEvent answers 1 when queued, 0 when a filter dropped it and a negative number on an
    // error. A failure leaves only this helper, not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // An SDL_Event is a union, so the position has to go into the member that belongs to the
        // type: motion for moves, button for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }

    // A camera four metres behind the origin looking along +z.
    static void AddCamera() {
        auto& camera = GameObject::Create("Camera");
        camera.transform().SetPosition({0, 0, -4});
        camera.AddComponent<Camera>();
    }
    static MeshRenderer& AddGrassSolid(const std::function<void(GameObject&)>& shape) {
        auto& solid = GameObject::Create("Solid");
        // An empty function means an object with neither collider nor scale of its own; calling it
        // would throw.
        if (shape) shape(solid);
        auto& renderer = solid.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(Resources::Load<Material>("Materials/Grass"));
        return renderer;
    }

    std::unique_ptr<Window> window_;  // opened first: the world's screen is its size
    testing::TestWorld world_;
};

// Grass (0.2, 0.8, 0.2) under the light: green well above the other two.
void ExpectGrass(const Pixel& pixel) {
    // The light scales the colour, so the channels' ratio is checked rather than exact values.
    // Grass has 0.8 / 0.2 = 4 times as much green as red or blue, and asking for more than 3
    // leaves some room.
    EXPECT_GT(pixel.g, 100);
    EXPECT_GT(pixel.g, pixel.r * 3);
    EXPECT_GT(pixel.g, pixel.b * 3);
}
void ExpectSky(const Pixel& pixel) {
    EXPECT_NEAR(pixel.r, SceneRenderer::kSky.r * 255, 2);
    EXPECT_NEAR(pixel.g, SceneRenderer::kSky.g * 255, 2);
    EXPECT_NEAR(pixel.b, SceneRenderer::kSky.b * 255, 2);
}

TEST_F(WindowTest, DrawsEachShapeInItsMaterialsColourWhereTheCameraSeesIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> shape;
    };
    const Case cases[] = {
        {"box collider",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
         }},
        {"sphere collider", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); }},
        {"capsule collider", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }},
        {"no collider: a box of the object's scale",
         [](GameObject& o) {
             o.transform().SetLocalScale({2, 1, 1});
         }},
    };
    AddCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& renderer = AddGrassSolid(c.shape);
        Frame();
        ExpectGrass(At(kWidth / 2, kHeight / 2));
        // The corner must stay sky, or a solid that filled the whole picture would pass too.
        ExpectSky(At(2, 2));
        // Destroyed at once, so the next case's picture cannot show this shape in place of its
        // own. The renderer reference is dead from here on.
        Object::DestroyImmediate(&renderer.gameObject());
    }
}

TEST_F(WindowTest, ContentShapesAndOffsetsPlaceTheSolid) {
    AddCamera();
    auto& renderer = AddGrassSolid({});
    renderer.SetShape(RendererShape::Sphere);
    renderer.SetCenter({0, 1.2f, 0});  // up: the middle of the picture shows sky, the upper part grass
    // A sphere one metre across, centred 1.2 m up, has its lowest point at 0.7 m, clear of the
    // camera's axis. The 120 pixels used below depend on the camera's default view angle.
    renderer.SetSize({1, 1, 1});
    Frame();
    ExpectSky(At(kWidth / 2, kHeight / 2));
    ExpectGrass(At(kWidth / 2, kHeight / 2 - 120));
}

TEST_F(WindowTest, APlayingParticleEffectShowsAsBillboardsAndAStoppedOneDoesNot) {
    AddCamera();
    auto& effect = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    // Runs one frame and counts the spark-coloured pixels in the 80 x 80 square around the middle,
    // 6400 in all. Each call advances the world, so the two counts come from different frames.
    auto sparks = [&] {
        Frame();
        const int half = 40;  // the billboards circle within half a metre of the effect
        int warm = 0;
        for (int y = kHeight / 2 - half; y < kHeight / 2 + half; ++y) {
            for (int x = kWidth / 2 - half; x < kWidth / 2 + half; ++x) {
                const Pixel p = At(x, y);
                warm += p.r > p.b + 40 ? 1 : 0;  // the sky is blue; sparks are yellow
            }
        }
        return warm;
    };
    // Nothing tells the effect to play: this count relies on it starting by itself when added.
    EXPECT_GT(sparks(), 100);
    effect.Stop();
    EXPECT_EQ(sparks(), 0);
}

TEST_F(WindowTest, WithoutACameraOnlyTheSkyIsDrawn) {
    // The solid stands where AddCamera's camera would see it in the middle of the picture, so sky
    // there shows that the scene was left out.
    AddGrassSolid({});
    Frame();
    ExpectSky(At(kWidth / 2, kHeight / 2));
}

// A canvas without scaler holding a red 100 x 60 button in the middle, counting its clicks.
class WindowButtonTest : public WindowTest {
protected:
    // The base fixture has already built the world, so objects can be created here. Without a
    // scaler one canvas unit is one pixel: the button covers x from 50 to 150 and y from 170 to
    // 230.
    WindowButtonTest() {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& object = GameObject::Create("bPlay", &canvas.transform());
        object.AddComponent<RectTransform>().SetSizeDelta({100, 60});
        image = &object.AddComponent<Image>();
        image->SetColor(Color::red());
        auto& button = object.AddComponent<Button>();
        button.SetImage(image);
        button.onClick.AddListener([this] { ++clicks; });
    }
    Image* image = nullptr;
    int clicks = 0;
};

TEST_F(WindowButtonTest, TheCanvasDrawsOnTopAndAButtonHeldByTheMouseDarkensAndClicksOnRelease) {
    Frame();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 250);
    // The button ends 30 pixels below the middle, so 40 is just outside it.
    ExpectSky(At(kWidth / 2, kHeight / 2 + 40));

    PushMouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2);
    Frame();
    const Pixel held = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(held.r, 150);
    EXPECT_LT(held.r, 200) << "a held button is shaded";
    EXPECT_EQ(clicks, 0);

    // Released 10 pixels from the press but still on the button, whose right edge is 50 from the
    // middle, so it counts as a click.
    PushMouse(SDL_MOUSEBUTTONUP, kWidth / 2 + 10, kHeight / 2);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 250);
}

TEST_F(WindowButtonTest, AFilledImageShowsItsFractionFromTheLeftAndAFadedOneTheSkyThrough) {
    image->SetType(Image::Type::Filled);
    // A quarter of 100 pixels is 25, so red runs from x = 50 to 75: the pixel at 60 is red and the
    // one at 90 is sky.
    image->SetFillAmount(0.25f);
    Frame();
    EXPECT_GT(At(kWidth / 2 - 40, kHeight / 2).r, 250) << "the first quarter of the button";
    ExpectSky(At(kWidth / 2 - 10, kHeight / 2));

    // Back to the whole image first; with a quarter filled, the middle pixel would show plain sky
    // and say nothing about fading.
    image->SetType(Image::Type::Simple);
    image->SetColor(Color(1, 0, 0, 0.5f));
    Frame();
    const Pixel faded = At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(faded.r, (255 + SceneRenderer::kSky.r * 255) / 2, 3);
    EXPECT_NEAR(faded.b, SceneRenderer::kSky.b * 255 / 2, 3);
}

// The button test's window with the simulated ad SDK started, answering at once and always showing.
class WindowAdvertTest : public WindowButtonTest {
protected:
    WindowAdvertTest() {
        auto& settings = AdMediationSdk::settings();
        // With no waiting times and all failure rates at zero, each step is answered by the next
        // frame and chance has no part in the outcome.
        settings.initSeconds = settings.loadSecondsMin = settings.loadSecondsMax = 0;
        settings.loadFailureRate = settings.displayFailureRate = settings.rewardedEarlyCloseRate = 0;
        settings.clickRate = 0;
        AdMediationSdk::InitializeSdk();
        world_.Frames(1);
        for (auto* events : {&AdMediationSdk::Interstitial(), &AdMediationSdk::Rewarded()}) {
            events->OnAdHiddenEvent.AddListener([this](const std::string&, const auto&) { ++hidden; });
            events->OnAdReceivedRewardEvent.AddListener(
                [this](const std::string&, const auto&, const auto&) { ++rewards; });
        }
    }
    void Show(bool rewarded) {
        if (rewarded) {
            AdMediationSdk::LoadRewardedAd("rewarded");
            // The load is answered during a frame, so one must pass before the ad can be shown.
            world_.Frames(1);
            AdMediationSdk::ShowRewardedAd("rewarded");
        } else {
            AdMediationSdk::LoadInterstitial("inter");
            world_.Frames(1);
            AdMediationSdk::ShowInterstitial("inter");
        }
        Frame();
        ASSERT_TRUE(AdMediationSdk::fullScreenShowing());
    }
    // Press and release are queued together and handled in a single frame.
    void Click(int x, int y) {
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        Frame();
    }
    // The card's close button lies at the top right: 50 units square, 16 from the right and 10 from
    // the top, a unit being the smaller of the window's ratios to 414 x 896. Its middle holds the
    // cross, its corner the button's own colour.
    static constexpr float kUnit = std::min(kWidth / 414.0f, kHeight / 896.0f);
    // The middle of the button: 16 + 25 = 41 units from the right and 10 + 25 = 35 from the top.
    // The unit is min(0.483, 0.446) = 0.446, which gives pixel (181, 15).
    static constexpr int kCloseX = static_cast<int>(kWidth - 41 * kUnit);
    static constexpr int kCloseY = static_cast<int>(35 * kUnit);
    // Four units inside the button's top left corner, clear of the cross: 16 + 50 - 4 = 62 from
    // the right and 10 + 4 = 14 from the top, pixel (172, 6).
    static constexpr int kCloseCornerX = static_cast<int>(kWidth - 62 * kUnit);
    static constexpr int kCloseCornerY = static_cast<int>(14 * kUnit);

    int hidden = 0;
    int rewards = 0;
};

TEST_F(WindowAdvertTest, AVideosCloseButtonClosesItWithoutTheRewardAndTheCardKeepsClicksFromTheGame) {
    Show(true);
    EXPECT_GT(At(kCloseCornerX, kCloseCornerY).r, 200) << "the close button is drawn awake";
    Click(kWidth / 2, kHeight / 2);
    EXPECT_EQ(clicks, 0) << "the game's button under the card";
    EXPECT_TRUE(AdMediationSdk::fullScreenShowing());

    Click(kCloseX, kCloseY);
    EXPECT_FALSE(AdMediationSdk::fullScreenShowing());
    // One more frame lets the hidden event arrive before it is counted.
    Frame();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0) << "closed before its end";
    Click(kWidth / 2, kHeight / 2);
    EXPECT_EQ(clicks, 1) << "the game has its clicks back";
}

TEST_F(WindowAdvertTest, AnInterstitialsCloseButtonIsDrawnAsleepAndDoesNothingDuringItsCountdown) {
    Show(false);
    EXPECT_LT(At(kCloseCornerX, kCloseCornerY).r, 120) << "the close button is drawn asleep";
    Click(kCloseX, kCloseY);
    // The same extra frame as after a real close, so a late hidden event would still be caught.
    Frame();
    EXPECT_TRUE(AdMediationSdk::fullScreenShowing());
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowTest, ResizingTheWindowResizesTheScreen) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 500);
    // The window system applies the new size in its own time, so frames are run until it arrives,
    // for about a second at least before giving up.
    for (int wait = 0; wait < 100 && Screen::width() != 300; ++wait) {
        SDL_Delay(10);
        Frame();
    }
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_EQ(window_->width(), 300);
}

TEST_F(WindowButtonTest, AMouseDragOffTheButtonsIsAPanInScreenPixels) {
    auto pan = std::make_shared<PanGestureRecognizer>();
    // With no threshold even the first short move starts the pan.
    pan->SetThresholdPixels(0);
    std::vector<PanGestureRecognizer::State> states;
    float distanceX = 0, distanceY = 0;
    pan->onStateUpdated.AddListener([&](PanGestureRecognizer& p) {
        states.push_back(p.state());
        distanceX = p.distanceX();
        distanceY = p.distanceY();
    });
    world_.world().System<TouchSystem>().AddGesture(pan);

    PushMouse(SDL_MOUSEMOTION, 20, 300);  // a button-less mouse move is no touch
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 300);
    // The drag runs from (20, 300) to (60, 290), left of and below the button, so the touch is
    // free for the gesture: 40 to the right and 10 up.
    PushMouse(SDL_MOUSEMOTION, 40, 300);
    PushMouse(SDL_MOUSEMOTION, 60, 290);
    PushMouse(SDL_MOUSEBUTTONUP, 60, 290);
    Frame();
    using State = PanGestureRecognizer::State;
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Executing, State::Ended}));
    EXPECT_FLOAT_EQ(distanceX, 40);
    EXPECT_FLOAT_EQ(distanceY, 10) << "the window's y points down, the screen's up";
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowTest, LosingFocusOrMinimisingPausesOnceAndGettingItBackResumes) {
    auto& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
    // The X server's own news of the new window (shown, focused) comes first and is dropped here.
    SDL_Delay(100);
    // Flushing drops only what is already in SDL's queue, so the waiting news has to be pumped
    // into it first.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // Both events reach the window in one frame, yet the script may hear of only one pause; the
    // two events of the return likewise give one resume.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, EscapeAndClosingAskTheRunToEnd) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // An ordinary key goes first, to show that not just any key press ends the run.
    key.key.keysym.sym = SDLK_a;
    Push(key);
    Frame();
    EXPECT_FALSE(window_->closeRequested());
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    Frame();
    EXPECT_TRUE(window_->closeRequested());
}

}  // namespace
}  // namespace engine
