#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Content/Asset.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"

namespace engine {

// The game's built-in resources: files under the resource folders, addressed by their path
// without extension. Object templates are loaded as objects outside every scene. Each world
// holds one, as its content.
class Resources final : public WorldContent {
public:
    // Makes an asset of one kind from a file; returns none (after an error line) when it can't.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

    explicit Resources(std::vector<std::filesystem::path> roots);
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // One asset by path and type, or none when it is missing or of another type. A component type
    // loads the template and returns its component of that type.
    template <class T>
    static T* Load(std::string_view path) {
        auto& self = current();
        if constexpr (std::is_same_v<T, GameObject>) {
            return self.LoadTemplate(path);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            auto* root = self.LoadTemplate(path);
            return root ? root->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(self.LoadAsset(path, typeid(T)));
        }
    }
    // Every asset of the type in the folder and below, in path order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (const auto& path : current().ListFolder(folder, ExtensionsFor(typeid(T), IsTemplateType<T>()))) {
            if (auto* asset = Load<T>(path)) found.push_back(asset);
        }
        return found;
    }
    // Frees cached assets that no handle refers to any more.
    static void UnloadUnusedAssets();

    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

    // The current world's.
    static Resources& current();

    // For the engine: a template's root, an asset by run-time type, a content file's JSON.
    GameObject* LoadTemplate(std::string_view path);
    Asset* LoadAsset(std::string_view path, const std::type_info& type);
    nlohmann::json ReadContent(std::string_view path);
    bool HasContent(std::string_view path) const;
    // Takes a destroyed asset out of the cache; none when the cache does not hold it.
    std::unique_ptr<Object> Take(const Object& object) override;
    std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& resourcePath) override;
    std::unique_ptr<GameObject> Clone(const GameObject& original) override;
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                const std::vector<std::string>& extensions) const;

private:
    template <class T>
    static constexpr bool IsTemplateType() {
        return std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;
    }
    static std::vector<std::string> ExtensionsFor(const std::type_info& type, bool isTemplate);
    std::vector<std::string> ListFolder(std::string_view folder,
                                        const std::vector<std::string>& extensions) const;
    Object* Remember(std::string key, std::unique_ptr<Object> object);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> cache_;
    std::map<std::string, bool, std::less<>> missing_;  // known absent, so misses stay cheap
};

// Content files and touch scripts may nest objects and lists this deep. Deeper text is
// refused as it is read, so that nothing walking a document recurses without bound.
inline constexpr int kMaxJsonDepth = 100;

// JSON text read, or why it could not be: where (line and column from 1) and what went wrong.
struct JsonReading {
    std::optional<nlohmann::json> value;
    std::size_t line = 0;
    std::size_t column = 0;
    std::string problem;
};
JsonReading ReadJsonText(std::string_view text);

// Reads JSON text, giving one error line naming the file, the line and the column when it is broken.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source);
// Reads and parses a JSON file; an unreadable or broken file gives one error line naming it.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine

// Registers a data-asset class (a ScriptableObject) under its own name. Use once, in its .cpp file.
#define ENGINE_DATA_ASSET(Type)                                                               \
    namespace {                                                                               \
    [[maybe_unused]] const bool registered_##Type = ::engine::RegisterDataAsset(              \
        #Type, typeid(Type),                                                                  \
        [] { return std::unique_ptr<::engine::ScriptableObject>(std::make_unique<Type>()); }, \
        [](const ::engine::Object* o) { return dynamic_cast<const Type*>(o) != nullptr; });   \
    }

namespace engine {
bool RegisterDataAsset(std::string name, const std::type_info& type,
                       std::function<std::unique_ptr<ScriptableObject>()> create,
                       std::function<bool(const Object*)> isInstance);
}  // namespace engine
