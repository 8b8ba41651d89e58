#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A real HTTP server on the loopback interface that records what it is sent and answers every
// path as told: with a body, an error status, or only after a hold that the test releases.
class LoopbackServer {
public:
    struct Received {
        std::string method, path, body;
        httplib::Headers headers;
        std::string Header(const std::string& name) const {
            auto found = headers.find(name);
            return found == headers.end() ? "" : found->second;
        }
    };

    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& q, httplib::Response& r) { Answer(q, r); });
        server_.Post(".*", [this](const httplib::Request& q, httplib::Response& r) { Answer(q, r); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Answers `path` with `status` and, unless empty, the header Location: `location`.
    void Redirect(std::string path, int status, std::string location) {
        std::lock_guard lock(mutex_);
        redirects_[std::move(path)] = {status, std::move(location)};
    }

    void AnswerWith(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    // Answers wait until Release (or a few seconds, so that a client that blocks fails instead of hanging).
    void Hold() { held_ = true; }
    void Release() {
        held_ = false;
        released_.notify_all();
    }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        received_.push_back({request.method, request.path, request.body, request.headers});
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return !held_; });
        if (const auto redirect = redirects_.find(request.path); redirect != redirects_.end()) {
            response.status = redirect->second.first;
            if (!redirect->second.second.empty()) response.set_header("Location", redirect->second.second);
            return;
        }
        response.status = status_;
        response.set_content(body_, "application/json");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::atomic<bool> held_{false};
    int status_ = 200;
    std::string body_ = "{}";
    std::vector<Received> received_;
    std::map<std::string, std::pair<int, std::string>> redirects_;
};

// A TCP socket bound to a free loopback port, which `port` receives.
inline int BindLoopback(int& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return socket;
}

// A loopback port whose connections are handed, as they are accepted, to `handle` on a thread of
// its own.
class RawServer {
public:
    explicit RawServer(std::function<void(int connection)> handle) {
        listener_ = BindLoopback(port_);
        listen(listener_, 64);
        thread_ = std::thread([this, handle = std::move(handle)] {
            while (true) {
                const int connection = accept(listener_, nullptr, nullptr);
                if (connection < 0 || stopping_) {
                    if (connection >= 0) close(connection);
                    return;
                }
                handle(connection);
            }
        });
    }
    ~RawServer() { Stop(); }
    // No connection is handed over once this returns.
    void Stop() {
        if (stopping_.exchange(true)) return;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A loopback port that answers every connection with bytes that are not HTTP, then hangs up.
class GarbageServer : public RawServer {
public:
    GarbageServer()
        : RawServer([](int connection) {
              constexpr char kGarbage[] = "\x01\x02 not a web server \xff\xfe\r\n\r\n";
              [[maybe_unused]] auto sent = write(connection, kGarbage, sizeof kGarbage - 1);
              close(connection);
          }) {}
};

// A loopback port that accepts every connection and then neither reads nor answers: a hung server.
class HungServer {
public:
    ~HungServer() {
        server_.Stop();
        for (const int connection : connections_) close(connection);
    }
    std::string origin() const { return server_.origin(); }
    std::size_t accepted() const {
        std::lock_guard lock(mutex_);
        return connections_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<int> connections_;
    RawServer server_{[this](int connection) {
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
    }};
};

// A loopback port with nothing listening on it.
inline std::string DeadOrigin() {
    int port = 0;
    close(BindLoopback(port));
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace engine::testing
