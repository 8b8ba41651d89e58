#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Pieces of URLs, on libcurl's URL parser.
class Url {
public:
    Url() = delete;

    // `text` percent-encoded so that it is one query value whatever it holds: only letters, digits
    // and "-._~" stay as they are.
    static std::string Escape(std::string_view text);

    // `base` with the scheme, host and port of `origin` ("http://127.0.0.1:8080"), its path kept.
    // None when either does not parse, or `origin` is not http or https or carries more than an
    // origin (a path other than "/", a query, a fragment, a user), or its host is longer than DNS
    // allows, or its port is 0.
    static std::optional<std::string> WithOrigin(std::string_view base, std::string_view origin);
};

}  // namespace engine
