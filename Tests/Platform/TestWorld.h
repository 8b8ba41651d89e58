#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"

namespace engine::testing {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "cannot make a temporary folder from " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path EngineFixtures() {
    return std::filesystem::path(STRIKER_TEST_FIXTURES) / "Engine";
}

inline WorldSettings FixtureSettings(const std::filesystem::path& dataDir) {
    WorldSettings settings;
    settings.dataDir = dataDir;
    settings.resourceRoots = {EngineFixtures()};
    settings.runBootHooks = false;  // the service library's boot belongs to its own tests
    return settings;
}

// What the probes of a test saw, in order; each test starts with an empty one.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// A world over the engine fixtures with a fresh data folder, an empty scene and the manual clock.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(const std::function<void(WorldSettings&)>& adjust = {}) : world_(Settings(adjust)) {
        HookLog().clear();
        world_.LoadEmptyScene("Test");
    }

    World& world() { return world_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) world_.Frame(seconds);
    }

private:
    WorldSettings Settings(const std::function<void(WorldSettings&)>& adjust) const {
        auto settings = FixtureSettings(dataDir_.path());
        if (adjust) adjust(settings);
        return settings;
    }

    TempDir dataDir_;  // outlives the world, which writes its store there
    World world_;
};

// "Root/Child/Leaf": where an object sits, for log lines that tell copies of a template apart.
inline std::string PathOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? PathOf(parent->gameObject()) + "/" + object.name() : object.name();
}

// Names the instances of a parameterised test after the `name` of their case.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace engine::testing
