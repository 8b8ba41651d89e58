/*
 * Escapes query values and moves a URL to another origin with libcurl's parser. WithOrigin parses
 * both texts, refuses an origin that carries more than scheme, host and port, and then overwrites
 * those three parts in the base. Parsed handles and the strings libcurl returns are released here,
 * so callers see standard strings alone.
 */
#include "Net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Gives an empty handle on failure. With no flags set libcurl does not guess a scheme, so
// "example.com" alone is refused.
UrlHandle Parse(std::string_view text) {
    UrlHandle url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) return {};
    return url;
}

// The part as text, or none when the URL has no such part.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK) return std::nullopt;
    std::string text(value);
    // libcurl allocated the text, so its own free function has to release it.
    curl_free(value);
    return text;
}

// What DNS can carry: a name of at most 253 characters in labels of at most 63.
bool FitsDns(std::string_view host) {
    constexpr std::size_t kLongestName = 253, kLongestLabel = 63;
    if (host.size() > kLongestName) return false;
    // Walks label by label; the last one ends at the host's size. For "a.bc" the labels span 0 to
    // 1 and 2 to 4, then start becomes 5 and the loop ends.
    for (std::size_t start = 0; start <= host.size();) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        if (end - start > kLongestLabel) return false;
        start = end + 1;
    }
    return true;
}

// The path may be "/" because libcurl reports that for a URL written without one.
bool IsBareOrigin(CURLU* url) {
    const auto scheme = Part(url, CURLUPART_SCHEME);
    const auto path = Part(url, CURLUPART_PATH);
    return scheme && (*scheme == "http" || *scheme == "https") && (!path || *path == "/" || path->empty()) &&
           !Part(url, CURLUPART_QUERY) && !Part(url, CURLUPART_FRAGMENT) && !Part(url, CURLUPART_USER);
}

}  // namespace

// Gives an empty string when libcurl can't encode the text.
std::string Url::Escape(std::string_view text) {
    std::string escaped;
    if (text.empty()) return escaped;  // a length of 0 would make libcurl measure the text itself
    if (char* value = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))) {
        escaped = value;
        curl_free(value);
    }
    return escaped;
}

std::optional<std::string> Url::WithOrigin(std::string_view base, std::string_view origin) {
    UrlHandle target = Parse(base);
    UrlHandle from = Parse(origin);
    if (!target || !from || !IsBareOrigin(from.get())) return std::nullopt;
    const auto scheme = Part(from.get(), CURLUPART_SCHEME);
    const auto host = Part(from.get(), CURLUPART_HOST);
    const auto port = Part(from.get(), CURLUPART_PORT);
    // Port 0 is nowhere to connect to.
    if (!host || !FitsDns(*host) || (port && *port == "0")) return std::nullopt;
    curl_url_set(target.get(), CURLUPART_SCHEME, scheme->c_str(), 0);
    curl_url_set(target.get(), CURLUPART_HOST, host->c_str(), 0);
    curl_url_set(target.get(), CURLUPART_PORT, port ? port->c_str() : nullptr, 0);
    return Part(target.get(), CURLUPART_URL);
}

}  // namespace engine
