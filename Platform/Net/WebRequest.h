#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request to a web server and, once it is done, its answer. The transfer runs in the
// world's HttpSystem, which advances it once per frame without ever blocking the frame; callers
// look at isDone() from the main thread.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    // `body` is sent as it stands (UTF-8 text for a JSON body).
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

    void SetRequestHeader(std::string name, std::string value);
    // Hands the request to the current world's HttpSystem; without a world it fails at once.
    void SendWebRequest();

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // The HTTP status of the answer; 0 when none came.
    long responseCode() const { return responseCode_; }
    // The answer's body as received.
    const std::string& text() const { return text_; }
    // What went wrong, empty on success: the transfer's error, or "HTTP error 500" for an error status.
    const std::string& error() const { return error_; }

private:
    friend class HttpSystem;
    WebRequest(std::string method, std::string url, std::string body);
    void Finish(Result result, long responseCode, std::string error);

    std::string method_, url_, body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
    bool sent_ = false;
};

}  // namespace engine
