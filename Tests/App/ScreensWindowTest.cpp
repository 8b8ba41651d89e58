// What a newcomer sees at the game's main moments, drawn by the window that striker opens, over the
// real game scene on the manual clock: the view down the pitch with the sky above it and the goal
// ahead, buttons that show a label or an icon and stay inside the window, the banner clear of the
// ability buttons, and the adverts' cards. Three window shapes: the phone's, a squarer one and a
// wide one. Runs under an X server (see Tests/CMakeLists.txt). With STRIKER_SCREENSHOTS set to a
// folder, it also writes each moment's picture there (the README's pictures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Cameras/Camera.h"
#include "Cameras/CameraSystem.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Render/AdOverlay.h"
#include "Render/SceneRenderer.h"
#include "Render/Window.h"
#include "Sdk/AdMediationSdk.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Player/Player.h"
#include "Tests/Src/ScriptedPlayer.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/RectTransform.h"
#include "UI/UISystem.h"

namespace {

namespace fs = std::filesystem;
using engine::AdMediationSdk;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60;

// A rectangle in picture pixels, rows from the top.
struct Box {
    int x0, y0, x1, y1;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    double Share(const Box& box, const std::function<bool(const unsigned char*)>& passes) const {
        int count = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) count += passes(at(x, y)) ? 1 : 0;
        }
        return static_cast<double>(count) / std::max(1, (box.x1 - box.x0) * (box.y1 - box.y0));
    }
    size_t Colours(const Box& box) const {
        std::set<std::tuple<int, int, int>> seen;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, height); ++y) {
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, width); ++x) {
                const auto* p = at(x, y);
                seen.emplace(p[0], p[1], p[2]);
            }
        }
        return seen.size();
    }
};

bool Sky(const unsigned char* p) {
    const auto& sky = engine::SceneRenderer::kSky;
    return std::abs(p[0] - sky.r * 255) < 6 && std::abs(p[1] - sky.g * 255) < 6 &&
           std::abs(p[2] - sky.b * 255) < 6;
}

// Grass of any level's colour, lit and mown: not the sky, and no grey, white or black.
bool Grass(const unsigned char* p) {
    const int high = std::max({p[0], p[1], p[2]});
    const int low = std::min({p[0], p[1], p[2]});
    return !Sky(p) && high - low > 60;
}

// The game in a window of one size, played to its moments.
class Screens : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() / ("striker-screens-" + std::to_string(getpid()));
        fs::remove_all(dataDir_);
        engine::WindowSettings windowSettings;
        std::tie(windowSettings.width, windowSettings.height) = GetParam();
        std::string problem;
        window_ = engine::Window::Open(windowSettings, problem);
        ASSERT_TRUE(window_) << problem;
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 3;
        settings.screenWidth = window_->width();
        settings.screenHeight = window_->height();
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene("Scenes/Game");
        Frames(20);
    }
    void TearDown() override {
        if (world_) world_->Shutdown();
        world_.reset();
        window_.reset();
        fs::remove_all(dataDir_);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(kFrame);
    }
    // Frames with the scripted player at the controls until `done`, at most `seconds` of them.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < seconds / kFrame; ++frame) {
            if (done()) return true;
            player_.Act();
            world_->Frame(kFrame);
        }
        return done();
    }
    void Click(const char* path) {
        ASSERT_TRUE(world_->System<engine::UISystem>().ClickButton(path)) << path;
    }
    static Game& game() { return *OVBehaviour::GAME; }
    static bool Active(const char* path) {
        return engine::World::current().System<engine::UISystem>().HasActiveButton(path);
    }

    // Draws the world and reads the picture back, written to STRIKER_SCREENSHOTS when it is set.
    Picture Shoot(const std::string& moment) {
        window_->Draw();
        Picture picture{window_->width(), window_->height(), window_->ReadPixels()};
        if (const char* folder = std::getenv("STRIKER_SCREENSHOTS"); folder && GetParam().first == 414) {
            window_->SaveScreenshot(fs::path(folder) / (moment + ".png"));
        }
        return picture;
    }

    Box OnScreen(const engine::RectTransform& rect) const {
        const float scale = rect.GetComponentInParent<engine::Canvas>()->scaleFactor();
        const auto canvas = rect.canvasRect();
        const int height = window_->height();
        return {static_cast<int>(std::lround(canvas.x * scale)),
                static_cast<int>(std::lround(height - (canvas.y + canvas.height) * scale)),
                static_cast<int>(std::lround((canvas.x + canvas.width) * scale)),
                static_cast<int>(std::lround(height - canvas.y * scale))};
    }

    // Every shown button: inside the window, and holding more than its fill (a label or an icon).
    void ExpectEveryButtonWholeAndMarked(const Picture& picture, const std::string& moment) {
        for (auto* scene : {&world_->activeScene(), &world_->persistentScene()}) {
            for (auto* root : scene->GetRootGameObjects()) {
                for (auto* button : root->GetComponentsInChildren<engine::Button>()) {
                    const auto* canvas = button->GetComponentInParent<engine::Canvas>();
                    const auto* rect = button->GetComponent<engine::RectTransform>();
                    if (!button->isActiveAndEnabled() || !canvas || !canvas->isActiveAndEnabled() || !rect)
                        continue;
                    const Box box = OnScreen(*rect);
                    const std::string name = moment + ": " + button->gameObject().name();
                    const bool inside = box.x0 >= -1 && box.y0 >= -1 && box.x1 <= picture.width + 1 &&
                                        box.y1 <= picture.height + 1;
                    // A popup's backdrop, which closes it, covers the whole window and more.
                    const bool backdrop =
                        box.x0 <= 0 && box.y0 <= 0 && box.x1 >= picture.width && box.y1 >= picture.height;
                    EXPECT_TRUE(inside || backdrop) << name << " lies outside the window";
                    EXPECT_GT(picture.Colours(box), 2u) << name << " shows neither a label nor an icon";
                }
            }
        }
    }

    // The pitch runs up to a horizon in the upper half, with the sky above it.
    static void ExpectTheHorizon(const Picture& picture) {
        const int w = picture.width;
        const int h = picture.height;
        EXPECT_GT(picture.Share({0, h * 15 / 100, w, h * 22 / 100}, Sky), 0.8) << "sky in the upper part";
        EXPECT_GT(picture.Share({0, h * 55 / 100, w, h * 65 / 100}, Grass), 0.5) << "the pitch below";
        int horizon = 0;
        while (horizon < h && Sky(picture.at(w / 2, horizon + h * 15 / 100))) ++horizon;
        EXPECT_LT(horizon + h * 15 / 100, h * 45 / 100) << "the horizon lies in the upper part";
    }

    // The goal's mouth, projected by the screen camera, is in the picture and drawn there.
    void ExpectTheGoal(const Picture& picture) const {
        engine::GameObject* net = nullptr;
        for (auto* root : world_->activeScene().GetRootGameObjects()) {
            if (root->name() == "Stadium") net = &root->transform().Find("Net")->gameObject();
        }
        ASSERT_TRUE(net);
        const auto& eye = world_->System<engine::CameraSystem>().screenCamera()->transform();
        const Vector3 local = engine::Quaternion::Inverse(eye.rotation()) *
                              (net->transform().position() + Vector3(0, 1.25f, 0) - eye.position());
        ASSERT_GT(local.z, 0) << "the goal is ahead of the camera";
        const float tangent = std::tan(engine::SceneRenderer::kVerticalFov * 0.5f * 3.14159265f / 180);
        const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
        const int x = static_cast<int>((local.x / (local.z * tangent * aspect) + 1) * 0.5f * picture.width);
        const int y = static_cast<int>((1 - local.y / (local.z * tangent)) * 0.5f * picture.height);
        ASSERT_TRUE(x > 2 && x < picture.width - 2 && y > 2 && y < picture.height - 2) << x << ", " << y;
        EXPECT_EQ(picture.Share({x - 2, y - 2, x + 3, y + 3}, Sky), 0.0)
            << "the net stands at " << x << ", " << y;
    }

    // The banner strip, when a banner shows, lies below every ability button.
    void ExpectTheBannerClearOfTheAbilityButtons() const {
        ASSERT_TRUE(AdMediationSdk::shownBannerPosition()) << "a banner shows";
        const float strip = engine::AdOverlay::BannerHeight(window_->width(), window_->height());
        for (auto* root : world_->activeScene().GetRootGameObjects()) {
            if (root->name() != "Canvas") continue;
            for (const char* bar : {"MenuGame/ActionsBallNear", "MenuGame/ActionsBallAway"}) {
                for (auto* rect : root->transform()
                                      .Find(bar)
                                      ->gameObject()
                                      .GetComponentsInChildren<engine::RectTransform>()) {
                    EXPECT_LE(OnScreen(*rect).y1, window_->height() - strip) << rect->gameObject().name();
                }
            }
        }
    }

    // A full-screen advert card: its own picture over the whole window, with the countdown's text.
    static void ExpectAnAdvertCard(const Picture& picture) {
        const int w = picture.width;
        const int h = picture.height;
        EXPECT_EQ(picture.Share({0, 0, w, h}, Sky), 0.0) << "the game is hidden";
        EXPECT_GT(picture.Colours({0, 0, w, h / 10}), 10u) << "the top bar's countdown and close button";
    }

    ScriptedPlayer player_;
    fs::path dataDir_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::World> world_;
};

TEST_P(Screens, HomeTheSettingsAndTheShowrooms) {
    ExpectEveryButtonWholeAndMarked(Shoot("home"), "home");
    Click("Canvas/MenuHome/bSetting");
    Frames(30);
    ExpectEveryButtonWholeAndMarked(Shoot("settings"), "settings");
    Click("OVManager/SettingsCanvas/Content/Window/bClose");
    Frames(30);
    Click("Canvas/MenuHome/bSkinBalls");
    Frames(60);
    ASSERT_EQ(game().state(), Game::States::SkinBalls);
    ExpectEveryButtonWholeAndMarked(Shoot("showroom"), "showroom");
    Click("Canvas/MenuSkinBalls/bBack");
    Frames(10);
    Click("Canvas/MenuHome/bSkinPlayer");
    Frames(60);
    ExpectEveryButtonWholeAndMarked(Shoot("player-showroom"), "player showroom");
    Click("Canvas/MenuSkinPlayer/bBack");
    Frames(10);
    Click("Canvas/MenuHome/bShop");
    Frames(30);
    ExpectEveryButtonWholeAndMarked(Shoot("shop"), "skin shop");
}

TEST_P(Screens, TheBonusOfferAtHomeFromLevelTwo) {
    engine::PlayerPrefs::SetInt("LEVEL1", 2);
    world_->LoadScene("Scenes/Game");
    Frames(20);
    ASSERT_TRUE(Active("Canvas/MenuHome/Bonus/bNoThanks"));
    ExpectEveryButtonWholeAndMarked(Shoot("bonus"), "bonus offer");
}

TEST_P(Screens, TheLevelInPlayAndTheRewardedVideo) {
    Click("Canvas/MenuHome/bPlay");
    Frames(300);
    ASSERT_EQ(game().state(), Game::States::Playing);
    const Picture level = Shoot("level");
    ExpectTheHorizon(level);
    ExpectTheGoal(level);
    ExpectEveryButtonWholeAndMarked(level, "level");
    ExpectTheBannerClearOfTheAbilityButtons();

    Click("Canvas/MenuGame/bSkip");
    Frames(120);
    ASSERT_TRUE(AdMediationSdk::fullScreenShowing());
    ASSERT_TRUE(AdMediationSdk::fullScreenShowing()->rewarded);
    ExpectAnAdvertCard(Shoot("rewarded"));
}

TEST_P(Screens, TheFinalShotTheWinAndTheInterstitialAfterIt) {
    Click("Canvas/MenuHome/bPlay");
    ASSERT_TRUE(PlayUntil([] { return Active("Canvas/MenuGame/SuperShotUI/bUnlock"); }, 90))
        << "the gauge shows";
    const Picture gauge = Shoot("final-shot");
    ExpectTheHorizon(gauge);
    ExpectTheGoal(gauge);
    ExpectEveryButtonWholeAndMarked(gauge, "final shot");

    ASSERT_TRUE(PlayUntil([] { return Active("Canvas/MenuWin/bNext"); }, 30)) << "the win screen shows";
    Frames(90);  // the win camera's blend
    ExpectEveryButtonWholeAndMarked(Shoot("win"), "win");

    Click("Canvas/MenuWin/bNext");  // Home without an advert
    Frames(10);
    Click("Canvas/MenuHome/Bonus/bNoThanks");  // on level 2 the bonus offer stands in for Play
    Frames(60);
    ASSERT_TRUE(AdMediationSdk::fullScreenShowing()) << "an interstitial comes with the second Play";
    ExpectAnAdvertCard(Shoot("interstitial"));
}

TEST_P(Screens, TheLoseScreenOverTheFallenPlayer) {
    Click("Canvas/MenuHome/bPlay");
    Frames(60);
    OVBehaviour::PLAYER->ChangeLife(-10);  // the last life goes: the body falls and the level is lost
    Frames(90);
    ASSERT_EQ(game().state(), Game::States::Lose);
    ExpectEveryButtonWholeAndMarked(Shoot("lose"), "lose");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, Screens,
                         ::testing::Values(std::pair{414, 896}, std::pair{720, 1000}, std::pair{1080, 1200}),
                         [](const auto& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

}  // namespace
