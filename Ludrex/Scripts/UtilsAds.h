#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Content/JsonUtility.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/BaseManager.h"

// A promoted game's video ad, as the games server describes it.
struct AdJson {
    std::string game_key;
    int game_id = 0;
    int video_id = 0;
    int device_id = 0;
    std::string link;
    std::string video;
    std::string name;

    void Reflect(engine::Reflector& r) {
        r.Field("game_key", game_key);
        r.Field("game_id", game_id);
        r.Field("video_id", video_id);
        r.Field("device_id", device_id);
        r.Field("link", link);
        r.Field("video", video);
        r.Field("name", name);
    }
};

// The games server wraps every answer as {"data": ...}.
template <class T>
struct ObjectJson {
    T data{};
    void Reflect(engine::Reflector& r) { r.Field("data", data); }
};

// The cross-promotion requests: asking the games server for a promoted game's ad and reporting its
// display and its click.
class UtilsAds : public BaseManager {
public:
    // Gets the ad, or none when the request failed.
    using OnComplete = std::function<void(const std::optional<AdJson>& ad)>;

    void RequestAd(OnComplete action);
    void DisplayAd();
    void ClickAd();

    // The URL for "request", "display" or "click", with the ad on display when there is one.
    std::string GetUrl(std::string_view action) const;

    template <class T>
    static T JsonToObject(std::string_view json) {
        return engine::JsonUtility::FromJson<ObjectJson<T>>(json).data;
    }

private:
    void Report(std::string_view action);
};
