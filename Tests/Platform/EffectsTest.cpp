// Particle effects play while their object is shown; renderers draw with shared materials and
// copy them before a change of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Effects/Material.h"
#include "Effects/MeshRenderer.h"
#include "Effects/ParticleSystem.h"
#include "Effects/SkinnedMeshRenderer.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An eighth of a second is exact in binary, so sums such as 1.875 carry no rounding and an
// effect's last frame can be pinned down.
constexpr double kFrame = 0.125;

// Runs each test in an empty scene whose resources come from the effects fixtures, where the
// "Props" and "Materials" paths used below are looked up.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() : world_(Settings()) { world_.LoadEmptyScene("Test"); }
    ~EffectTest() override { fs::remove_all(dataDir_); }
    static WorldSettings Settings() {
        WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.resourceRoots = {std::string(STRIKER_TEST_FIXTURES) + "/Effects"};
        return settings;
    }
    // Runs whole frames until the time is used up: 1.875 s gives 15 frames. The small slack keeps
    // a rounding error in the sum from adding one frame too many.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world_.Frame(kFrame);
    }
    static GameObject& Pitch() { return Object::Instantiate(*Resources::Load<GameObject>("Props/Pitch")); }

    inline static const fs::path dataDir_ =
        fs::temp_directory_path() / ("striker-effects-" + std::to_string(getpid()));
    World world_;
};

TEST_F(EffectTest, ParticlesPlayWhileShownAndStopWhenHidden) {
    auto& object = GameObject::Create("HeartStream");
    auto& particles = object.AddComponent<ParticleSystem>();
    EXPECT_TRUE(particles.isPlaying());
    object.SetActive(false);
    EXPECT_FALSE(particles.isPlaying());
    // Play() on an inactive object has no effect at this point; the effect runs again once the
    // object is shown.
    particles.Play();  // a hidden effect shows nothing
    EXPECT_FALSE(particles.isPlaying());
    object.SetActive(true);
    // Eighty frames, to show that a looping effect doesn't run out by itself.
    Seconds(10);
    EXPECT_TRUE(particles.isPlaying());  // looping
    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
}

// The time scale of 0.5 makes each frame worth 0.0625 s of game time. Fifteen frames give 0.9375 s
// and the sixteenth reaches 1 s, where the effect ends; counted in real time it would have stopped
// halfway through the first wait.
TEST_F(EffectTest, NonLoopingEffectEndsAfterItsDurationInGameTime) {
    auto& particles = *Pitch().GetComponent<ParticleSystem>();
    Time::SetTimeScale(0.5f);
    Seconds(1.875);  // 0.9375 s of game time
    EXPECT_TRUE(particles.isPlaying());
    Seconds(0.125);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(EffectTest, RendererMaterialsComeFromContent) {
    auto& renderer = *Pitch().GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
    // Pointers are compared, so the renderer must hold the very object that Resources hands out,
    // not an equal one.
    EXPECT_EQ(renderer.sharedMaterial(), Resources::Load<Material>("Materials/Grass"));
    EXPECT_EQ(renderer.sharedMaterial()->color(), Color(0.2f, 0.8f, 0.2f));
    EXPECT_EQ(renderer.sharedMaterials()[1]->color(), Color::white());
}

// The skin uses the same grass asset, which makes it a witness: a change that reached the shared
// material would show there too.
TEST_F(EffectTest, ChangingARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto* grass = Resources::Load<Material>("Materials/Grass");
    auto& pitch = *Pitch().GetComponent<MeshRenderer>();
    auto& body = GameObject::Create("Skin").AddComponent<SkinnedMeshRenderer>();
    body.SetSharedMaterial(grass);

    // Asking for material() puts a private copy into the renderer's first slot, and the colour
    // goes to that copy.
    pitch.material()->SetColor(Color::red());
    EXPECT_EQ(grass->color(), Color(0.2f, 0.8f, 0.2f));
    EXPECT_EQ(body.sharedMaterial(), grass);
    EXPECT_EQ(pitch.sharedMaterial()->name(), "Grass (Instance)");
    EXPECT_EQ(pitch.material(), pitch.sharedMaterial());  // copied once
    EXPECT_EQ(pitch.material()->color(), Color::red());

    // materials() does the same for the whole list, so the second slot gets its own copy as well
    // and the line asset stays white.
    for (auto* own : pitch.materials()) own->SetColor(Color::blue());
    EXPECT_EQ(Resources::Load<Material>("Materials/Line")->color(), Color::white());

    // Only the first slot is replaced. The second keeps its blue copy.
    pitch.SetMaterial(grass);  // assigning puts the asset itself back
    EXPECT_EQ(pitch.sharedMaterial(), grass);
    EXPECT_EQ(pitch.sharedMaterials()[1]->color(), Color::blue());
}

}  // namespace
}  // namespace engine
