#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class WebRequest;
}

// The client of the games server: its URLs with the standard query, GET and POST requests whose
// answers are handed over from the frame loop (at most one per frame), and the identifiers that
// every request and analytics record carry.
class RequestManager : public BaseManager {
public:
    // The answer's body, or none when the request failed.
    using OnComplete = std::function<void(const std::optional<std::string>& json)>;
    enum class e_Platforms { None = 0, Ios = 1, Android = 2 };

    static inline std::string URL_PROD = "https://games.ludrex.example/v";
    static inline std::string URL_DEV = "http://localhost:3000/v";
    static constexpr int VERSION = 6;
    static inline bool DEV_MODE = false;

    // Points the production base at another server: the scheme, host and port of `origin`
    // ("http://127.0.0.1:8080") replace those of URL_PROD, whose path stays. False, with nothing
    // changed, when `origin` is not an http or https origin.
    static bool UseGamesServer(std::string_view origin);

    std::string GetUrlEmpty(std::string_view path) const;
    static std::string GetUrlEmptyStatic(std::string_view path, bool prod = false);
    // The URL for `path` with the standard query, then `gets` as it stands.
    std::string GetUrl(std::string_view path, std::string_view gets = "") const;

    void SendGet(const std::string& uri, OnComplete action = {});
    void SendPost(const std::string& uri, const std::string& data, OnComplete action = {});

    std::string GetDeviceKey() const;
    std::string GetAdvertisingId() const;
    std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }
    int GetPlatform() const { return static_cast<int>(e_Platforms::Android); }
    int GetDevicePlatform() const { return GetPlatform(); }
    std::string GetGameKey() const;
    std::string GetGameVersion() const;
    std::string GetGameAbTesting() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Track(std::shared_ptr<engine::WebRequest> request, OnComplete action);
    // Hands the first finished request, if any, to its action.
    void Poll();
    void DebugLog(std::string_view message) const;

    std::vector<std::pair<std::shared_ptr<engine::WebRequest>, OnComplete>> _requests;
    engine::ListenerToken pollListener_ = 0;
};
