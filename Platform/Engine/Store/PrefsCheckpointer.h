#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

// Copies a preference database's write-ahead log back into the database (a checkpoint) on a
// connection and a thread of its own, so that the frame whose commit made the log long never waits
// for it. A checkpoint that fails loses nothing: the log keeps every commit, and the next one tries
// again.
class PrefsCheckpointer {
public:
    // The checkpoints finished so far, and whether one is under way.
    struct Record {
        int count = 0;
        std::chrono::nanoseconds longest{}, total{};
        bool underWay = false;
    };

    explicit PrefsCheckpointer(std::filesystem::path database);
    // Waits for a checkpoint under way.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; asking while one is asked for or under way does nothing.
    void Request();
    Record record() const;

private:
    void Run();

    std::filesystem::path database_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    Record record_;
    std::thread thread_;  // last: it starts once everything it uses is made
};

}  // namespace engine
