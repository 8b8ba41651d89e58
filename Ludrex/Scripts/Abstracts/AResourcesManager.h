#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Runtime/Debug.h"

// Static loading from the built-in resources: one asset, a folder by asset name, a numbered series
// up to its first gap, and JSON text assets into records.
class AResourcesManager {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return engine::Resources::Load<T>(path);
    }

    // Every asset of the folder by name; a later asset of the same name wins.
    template <class T>
    static std::map<std::string, engine::Ref<T>> LoadDictionary(std::string_view path) {
        std::map<std::string, engine::Ref<T>> assets;
        for (T* asset : engine::Resources::LoadAll<T>(path)) assets[asset->name()] = asset;
        DebugLoaded(path, assets.size(), typeid(T));
        return assets;
    }

    // path + startIndex, path + (startIndex + 1), ... up to the first index with no asset.
    template <class T>
    static std::vector<engine::Ref<T>> LoadIterator(std::string_view path, int startIndex = 0) {
        std::vector<engine::Ref<T>> assets;
        for (int i = startIndex;; ++i) {
            T* asset = engine::Resources::Load<T>(std::string(path) + std::to_string(i));
            if (!asset) break;
            assets.emplace_back(asset);
        }
        DebugLoaded(path, assets.size(), typeid(T));
        return assets;
    }

    // The text asset read as JSON into a T; a default T when it is missing or does not read.
    template <class T>
    static T LoadJson(std::string_view file) {
        auto* text = engine::Resources::Load<engine::TextAsset>(file);
        if (!text) {
            DebugLog("[JSON]: " + std::string(file) + " not found !");
            return T{};
        }
        auto content = engine::ParseJson(text->text(), file);
        if (!content) return T{};
        try {
            return content->get<T>();
        } catch (const nlohmann::json::exception& error) {
            engine::Debug::LogError(std::string(file) + ": not the record expected: " + error.what());
            return T{};
        }
    }

    static void UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }
    static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}

private:
    static void DebugLoaded(std::string_view path, size_t count, const std::type_info& type) {
        DebugLog(std::string("[")
                     .append(path)
                     .append("] : ")
                     .append(std::to_string(count))
                     .append(" ")
                     .append(engine::ShortTypeName(type))
                     .append(" load !"));
    }
    // Written only while the configuration's resource-loader log category is on.
    static void DebugLog(const std::string& message);
};
