#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/World.h"

namespace engine {

class WebRequest;

// Limits of every transfer. TLS certificates and host names are always verified.
struct HttpSettings {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxAnswerBytes = 4u << 20;  // a longer answer fails rather than filling memory
    // Redirects followed, to http and https only, before the transfer fails.
    long maxRedirects = 5;
    // Transfers open to one host at once; the rest wait their turn, so that a server that accepts
    // and never answers holds this many and no more.
    long maxTransfersPerHost = 2;
};

// The web requests of a world, on libcurl's multi interface: each frame, after the late updates, it
// moves every transfer on as far as it can without waiting, marks the finished ones done, and then
// lets the completion pollers look at them. Everything happens on the main thread.
//
// A redirect (301, 302, 303, 307, 308 with a location) is followed within the bound; a POST stays a
// POST with its body except after 303 ("see other", which asks for a GET). Any other 3xx answer,
// a redirect without a location or to another scheme, fails the request, as a 4xx or 5xx does.
class HttpSystem final : public WorldSystem {
public:
    HttpSystem();
    ~HttpSystem() override;

    // For every transfer started from now on.
    static HttpSettings& settings();

    void Start(std::shared_ptr<WebRequest> request);
    std::size_t inFlight() const { return transfers_.size(); }

    // Raised every frame once the transfers have moved on; the place to hand answers over.
    Event<> afterTransfers;

    void AfterLateUpdate() override;
    // Waits up to `bound` for the transfers still in flight to end (the last post before exiting);
    // those still running then are abandoned.
    void FinishPending(std::chrono::milliseconds bound);

private:
    struct Transfer;
    void OpenOnce();
    void Advance();
    void Complete(void* easy, int code);

    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
