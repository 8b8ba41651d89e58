/*
 * Holds one HTTP request and its outcome. A caller creates it with Get or Post, adds headers and
 * sends it; HttpSystem then fills in the answer text and calls Finish. Headers must be set before
 * sending, since Start copies them into libcurl's list.
 */
#include "Net/WebRequest.h"

#include "Engine/Objects/World.h"
#include "Net/HttpSystem.h"

namespace engine {

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

// SendWebRequest calls shared_from_this, so a request has to be owned by a shared pointer from the
// start.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body)));
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SendWebRequest() {
    // A request goes out at most once; a repeated call does nothing, even after a failure.
    if (sent_) return;
    sent_ = true;
    if (!World::exists()) {
        Finish(Result::ConnectionError, 0, "no running world to send it");
        return;
    }
    World::current().System<HttpSystem>().Start(shared_from_this());
}

void WebRequest::Finish(Result result, long responseCode, std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
}

}  // namespace engine
