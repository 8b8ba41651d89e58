#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Objects/World.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

// Stand-in for the header-bidding SDK: a pre-bid request for a slot is answered a moment later,
// on the main thread, with a bid or an error. Answer delays and the chance of an error are
// settings, drawn from the engine's seeded random numbers. Calls and answers are traced under "sdk".
class HeaderBiddingSdk final : public WorldSystem {
public:
    // Names the mediation SDK that receives the bids.
    struct NetworkInfo {
        std::string network;
    };
    struct Response {
        std::string text;  // the bid, handed on to the mediation SDK as it stands
    };
    struct Error {
        int code = 0;
        std::string message;
        std::string ToString() const { return "error " + std::to_string(code) + ": " + message; }
    };
    struct Settings {
        double answerSecondsMin = 0.2, answerSecondsMax = 1.0;
        float errorRate = 0.3f;
    };

    // One pre-bid request; it answers at most once per send, and never once stopped or released.
    class AdRequest : public std::enable_shared_from_this<AdRequest> {
    public:
        AdRequest(int width, int height, std::string slot, NetworkInfo network);
        static std::shared_ptr<AdRequest> Video(int width, int height, std::string slot, NetworkInfo network);
        static std::shared_ptr<AdRequest> Banner(int width, int height, std::string slot,
                                                 NetworkInfo network);

        void OnSuccess(std::function<void(const Response&)> handler) { onSuccess_ = std::move(handler); }
        void OnFailure(std::function<void(const Error&)> handler) { onFailure_ = std::move(handler); }
        void LoadAd();
        void StopFetch();

        const std::string& slot() const { return slot_; }
        bool isVideo() const { return video_; }
        int width() const { return width_; }
        int height() const { return height_; }

    private:
        int width_, height_;
        std::string slot_;
        NetworkInfo network_;
        bool video_ = true;
        unsigned sent_ = 0;  // each send and each stop starts a new answer; older ones are dropped
        std::function<void(const Response&)> onSuccess_;
        std::function<void(const Error&)> onFailure_;
    };

    static Settings& settings();
    static void Initialize(std::string_view appId);
    static void SetUseGeoLocation(bool on);
    static bool isInitialized();
    static bool usesGeoLocation();

    void AfterRoutines() override;

private:
    static HeaderBiddingSdk& Current();

    Settings settings_;
    SdkCallbacks callbacks_;
    std::string appId_;
    bool geoLocation_ = false;
    unsigned bids_ = 0;
};

}  // namespace engine
