/*
 * Carries web requests over libcurl without blocking the frame. Start sets up an easy handle and
 * queues it on the shared multi handle; Advance, run after the late updates, moves the transfers
 * on and passes each ended one to Complete, which writes the outcome into its request. The
 * transfer map owns the handles, keyed by the easy handle that libcurl reports back. A handle has
 * to leave the multi handle before its Transfer is destroyed.
 */
#include "Net/HttpSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <utility>

#include "Engine/Runtime/Debug.h"
#include "Net/WebRequest.h"

namespace engine {

namespace {

// Global initialisation belongs to the process, not to a world, so a second HttpSystem must not
// repeat it.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The longest a frame gives to any one wait for sockets while finishing the last transfers.
constexpr int kWaitSliceMs = 50;

}  // namespace

// What one request needs while libcurl works on it. libcurl holds raw pointers to this object and
// to its error buffer, so it lives on the heap and must not move until the easy handle is cleaned
// up.
struct HttpSystem::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    std::size_t maxAnswerBytes = 0;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // Both calls accept null, so a transfer that failed halfway through Start can be destroyed
    // too.
    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // An answer of exactly the limit still passes. With a limit of 100 bytes and 90 held, a
        // piece of 10 is taken and a piece of 11 ends the transfer.
        if (transfer.answer.size() + bytes > transfer.maxAnswerBytes) {
            transfer.tooLarge = true;
            return 0;  // makes libcurl stop the transfer with a write error
        }
        transfer.answer.append(data, bytes);
        return bytes;
    }
};

HttpSettings& HttpSystem::settings() {
    static HttpSettings settings;
    return settings;
}

HttpSystem::HttpSystem() = default;

// libcurl and its TLS library start with the first request, so that a run that has sent none yet
// does not hold their tables (some 2 MB).
void HttpSystem::OpenOnce() {
    if (multi_) return;
    GlobalInitOnce();
    multi_ = curl_multi_init();
    if (multi_) curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, settings().maxTransfersPerHost);
}

HttpSystem::~HttpSystem() {
    // Detach first, then free the easy handles, then the multi handle: libcurl asks for this
    // order.
    for (auto& [easy, transfer] : transfers_) curl_multi_remove_handle(multi_, easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpSystem::Start(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->maxAnswerBytes = settings().maxAnswerBytes;
    OpenOnce();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const WebRequest& r = *transfer->request;
    // On this and the other early return the local transfer frees its handle, and the request
    // already carries its error, so a poller sees it end like any other.
    if (!easy || !multi_) {
        transfer->request->Finish(WebRequest::Result::ConnectionError, 0, "the HTTP library did not start");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r.url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings().maxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A moved server gets the POST itself; only 303 asks for a GET instead.
    curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    // Keeps libcurl from using signals for its timeouts, which would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings().connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings().totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (r.method() == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body hold zero bytes; otherwise libcurl would measure it as a C
        // string and cut it at the first one.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body().size()));
        // libcurl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends; the transfer's shared pointer keeps the request alive that long.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body().data());
    }
    for (const auto& [name, value] : r.headers()) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // The list is not copied either, which is why the transfer frees it in its destructor and not
    // here.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        transfer->request->Finish(WebRequest::Result::ConnectionError, 0, "the request could not be queued");
        return;
    }
    transfers_.emplace(easy, std::move(transfer));
}

void HttpSystem::AfterLateUpdate() {
    Advance();
    // Raised even when nothing is in flight, so requests that failed inside Start are noticed as
    // well.
    afterTransfers.Invoke();
}

void HttpSystem::Advance() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // The message is no longer valid once its handle leaves the multi handle, which Complete
        // sees to, so the handle and the result are passed by value.
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
    }
}

void HttpSystem::Complete(void* easy, int code) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    // Ownership moves to this function: the easy handle stays readable for the status below and is
    // freed on return, after its removal from the multi handle.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    curl_multi_remove_handle(multi_, easy);

    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequest& request = *transfer->request;
    request.text_ = std::move(transfer->answer);
    // A transfer can fail after its status arrived: an answer that grows too large under status
    // 200 ends as ConnectionError with 200 and the text received so far. The size limit is checked
    // first because libcurl itself reports just a write error; its error buffer comes next, and
    // the general text for the code serves when that is empty.
    if (code != CURLE_OK) {
        std::string error = transfer->tooLarge ? "the answer is larger than " +
                                                     std::to_string(transfer->maxAnswerBytes) + " bytes"
                                               : std::string(transfer->errorText.data());
        if (error.empty()) error = curl_easy_strerror(static_cast<CURLcode>(code));
        request.Finish(WebRequest::Result::ConnectionError, status, std::move(error));
    } else if (status >= 400) {
        request.Finish(WebRequest::Result::ProtocolError, status, "HTTP error " + std::to_string(status));
    } else if (status >= 300) {
        // Redirects with a location were followed: what is left is not the answer asked for.
        request.Finish(WebRequest::Result::ProtocolError, status,
                       "HTTP " + std::to_string(status) + " without a location to follow");
    } else {
        request.Finish(WebRequest::Result::Success, status, {});
    }
}

// Blocks the caller, unlike the per-frame path, and does not raise afterTransfers. A bound of 0
// still moves the transfers on once.
void HttpSystem::FinishPending(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    Advance();
    while (!transfers_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // Returns early when a socket has something to do. With 120 ms left it waits at most 50,
        // with 30 left at most 30.
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), kWaitSliceMs)),
                        nullptr);
        Advance();
    }
    if (!transfers_.empty()) {
        Debug::LogWarning("[Http] " + std::to_string(transfers_.size()) + " request(s) still running after " +
                          std::to_string(bound.count()) + " ms are abandoned");
    }
}

}  // namespace engine
