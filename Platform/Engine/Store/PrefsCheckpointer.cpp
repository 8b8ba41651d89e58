#include "Engine/Store/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "Engine/Store/PrefsSql.h"

namespace engine {

namespace {

using prefs_sql::Database;

Database OpenForCheckpoints(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int resultCode = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);  // closed when the opening failed too
    // A checkpoint needs the connection to know the file's write-ahead log, which a first read opens.
    if (resultCode != SQLITE_OK ||
        sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    // Closing must leave the log to the store's own connection, which checkpoints it when it closes.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    return db;
}

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsCheckpointer::Request() {
    {
        const std::lock_guard lock(mutex_);
        // Nothing to wake: a commit after the one under way ends asks again if the log is still long.
        if (requested_ || record_.underWay) return;
        requested_ = true;
    }
    wake_.notify_one();
}

PrefsCheckpointer::Record PrefsCheckpointer::record() const {
    const std::lock_guard lock(mutex_);
    return record_;
}

void PrefsCheckpointer::Run() {
    Database db;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) return;
            requested_ = false;
            record_.underWay = true;
        }
        if (!db) db = OpenForCheckpoints(database_);
        const auto start = std::chrono::steady_clock::now();
        // Passive: it copies what no reader still needs and takes no lock that a commit waits for.
        const bool ran = db && sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                         nullptr, nullptr) == SQLITE_OK;
        const auto took =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        const std::lock_guard lock(mutex_);
        record_.underWay = false;
        if (!ran) continue;
        ++record_.count;
        record_.total += took;
        record_.longest = std::max(record_.longest, took);
    }
}

}  // namespace engine
