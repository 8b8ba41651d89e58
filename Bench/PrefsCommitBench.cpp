// The preference store's commit against bare SQLite, and its checkpoints against the frame.
//
// BM_CommitTenKeys: the store commits ten changed keys, and beside it a bare SQLite connection with
// the store's settings (write-ahead log, synchronous=NORMAL, no automatic checkpoints) runs the same
// transaction: BEGIN IMMEDIATE, ten upserts of prepared statements, the commit number into
// user_version, COMMIT. Each side has a database of its own in one folder; commits run in blocks, one
// side's block after the other's, then a short rest, and each side's log is checkpointed when it
// passes the store's length (the store's off the thread that commits, the bare one's outside the
// timing). The ratio of the median blocks is taken in this thread's CPU time (the machine may be
// shared) and in wall-clock time.
//
// BM_TenMinuteLevel: 36,000 frames of a world at 60 per second, each committing ten changed keys (a
// level commits a few times a minute; this commits every frame, back to back, so that the write-ahead
// log passes its length again and again). It reports the longest frame and the checkpoints that ran
// meanwhile: a frame that waited for one would take at least as long as the checkpoint. With no rest
// between the frames no checkpoint ends between two commits, so the log never starts again from its
// beginning and grows to the end of the run (wal_kib_at_end); a pause truncates it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsStore.h"
#include "ThreadCpuTime.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr int kChangedKeys = 10;
constexpr int kBlockCommits = 20;
// After each pair of blocks, as a game's frames leave time between commits (at most one every 16.7 ms;
// here forty in some 3 ms): a checkpoint can start the log again from its beginning only when no
// commit comes while it runs.
constexpr std::chrono::milliseconds kRest{2};
constexpr int kBlocks = 1500;
constexpr double kRatioLimit = 1.2;
constexpr int kLevelFrames = 10 * 60 * 60;
constexpr double kFrame = 1.0 / 60.0;

struct Figures {
    double cpuRatio = 0.0, wallRatio = 0.0;
    nanoseconds longestFrame{}, longestFrameDuringACheckpoint{};
    int framesDuringACheckpoint = 0;
    PrefsCheckpointer::Record checkpoints;
} figures;

double Seconds(nanoseconds duration) {
    return std::chrono::duration<double>(duration).count();
}

std::string Key(int k) {
    return "BENCH_KEY" + std::to_string(k);
}

// CPU and wall-clock time of the calls timed with it, block by block. A block's median, rather than
// the sum, keeps out the blocks that another process on a shared machine happened to slow down.
struct Stopwatch {
    nanoseconds cpu{}, wall{};
    std::vector<nanoseconds> cpuBlocks, wallBlocks;

    template <typename Work>
    void Time(Work&& work) {
        const nanoseconds cpuStart = bench::ThreadCpuTime();
        const Clock::time_point wallStart = Clock::now();
        work();
        wall += Clock::now() - wallStart;
        cpu += bench::ThreadCpuTime() - cpuStart;
    }
    void EndBlock() {
        cpuBlocks.push_back(std::exchange(cpu, {}));
        wallBlocks.push_back(std::exchange(wall, {}));
    }
    static double Median(std::vector<nanoseconds> blocks) {
        std::ranges::nth_element(blocks, blocks.begin() + static_cast<std::ptrdiff_t>(blocks.size() / 2));
        return Seconds(blocks[blocks.size() / 2]);
    }
    double cpuPerCommit() const { return Median(cpuBlocks) / kBlockCommits; }
    double wallPerCommit() const { return Median(wallBlocks) / kBlockCommits; }
};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// The store's transaction on a connection of the store's settings, and nothing else.
class BareSqlite {
public:
    explicit BareSqlite(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        sqlite3_busy_timeout(raw, 500);
        sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_wal_hook(raw, NoteLength, &walFrames_);
        sqlite3_exec(raw, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value)", nullptr, nullptr,
                     nullptr);
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        upsert_ = Prepare(
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    }

    void Commit(int value) {
        Step(begin_.get());
        for (int k = 0; k < kChangedKeys; ++k) {
            const std::string key = Key(k);
            sqlite3_bind_text64(upsert_.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            sqlite3_bind_text64(upsert_.get(), 2, "int", 3, SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int(upsert_.get(), 3, value);
            Step(upsert_.get());
        }
        Step(Prepare("PRAGMA user_version = " + std::to_string(value)).get());
        Step(commit_.get());
    }

    void CheckpointWhenLong() {
        if (walFrames_ < PrefsStore::kDefaultCheckpointAtFrames) return;
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        walFrames_ = 0;
    }

private:
    static int NoteLength(void* frames, sqlite3*, const char*, int length) {
        *static_cast<int*>(frames) = length;
        return SQLITE_OK;
    }
    Statement Prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
        return Statement(raw);
    }
    static void Step(sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }

    std::unique_ptr<sqlite3, Closer> db_;
    Statement begin_, commit_, upsert_;
    int walFrames_ = 0;
};

std::filesystem::path FreshFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_CommitTenKeys(benchmark::State& state) {
    const auto folder = FreshFolder("striker-bench-prefs-commit");
    {
        PrefsStore store(folder / "store");
        BareSqlite bare(folder / "bare.sqlite");
        Stopwatch ours, theirs;
        int value = 0;
        for (auto _ : state) {
            for (int i = 0; i < kBlockCommits; ++i) {
                ++value;
                ours.Time([&] {
                    for (int k = 0; k < kChangedKeys; ++k) store.SetInt(Key(k), value);
                    store.Commit();
                });
            }
            ours.EndBlock();
            for (int i = 0; i < kBlockCommits; ++i) {
                theirs.Time([&] { bare.Commit(value - kBlockCommits + i + 1); });
                bare.CheckpointWhenLong();
            }
            theirs.EndBlock();
            std::this_thread::sleep_for(kRest);
        }
        state.counters["store_cpu_us"] = ours.cpuPerCommit() * 1e6;
        state.counters["sqlite_cpu_us"] = theirs.cpuPerCommit() * 1e6;
        state.counters["store_wall_us"] = ours.wallPerCommit() * 1e6;
        state.counters["sqlite_wall_us"] = theirs.wallPerCommit() * 1e6;
        state.counters["store_checkpoints"] = store.backgroundCheckpoints().count;
        state.counters["store_wal_kib"] =
            static_cast<double>(std::filesystem::file_size(folder / "store" / "prefs.sqlite-wal")) / 1024;
        state.counters["sqlite_wal_kib"] =
            static_cast<double>(std::filesystem::file_size(folder / "bare.sqlite-wal")) / 1024;
        figures.cpuRatio = ours.cpuPerCommit() / theirs.cpuPerCommit();
        figures.wallRatio = ours.wallPerCommit() / theirs.wallPerCommit();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitTenKeys)->Unit(benchmark::kMicrosecond)->Iterations(kBlocks);

void BM_TenMinuteLevel(benchmark::State& state) {
    const auto folder = FreshFolder("striker-bench-prefs-level");
    for (auto _ : state) {
        WorldSettings settings;
        settings.dataDir = folder;
        settings.runBootHooks = false;  // the world and its store alone
        World world(settings);
        world.LoadEmptyScene("Level");
        std::vector<nanoseconds> frames;
        frames.reserve(kLevelFrames);
        figures.framesDuringACheckpoint = 0;
        for (int frame = 0; frame < kLevelFrames; ++frame) {
            for (int k = 0; k < kChangedKeys; ++k) PlayerPrefs::SetInt(Key(k), frame);
            const PrefsCheckpointer::Record before = world.prefs().backgroundCheckpoints();
            const Clock::time_point start = Clock::now();
            world.Frame(kFrame);
            const nanoseconds took = Clock::now() - start;
            const PrefsCheckpointer::Record after = world.prefs().backgroundCheckpoints();
            frames.push_back(took);
            if (before.underWay || after.underWay || after.count != before.count) {
                ++figures.framesDuringACheckpoint;
                figures.longestFrameDuringACheckpoint = std::max(figures.longestFrameDuringACheckpoint, took);
            }
        }
        figures.checkpoints = world.prefs().backgroundCheckpoints();
        state.counters["wal_kib_at_end"] =
            static_cast<double>(std::filesystem::file_size(folder / "prefs.sqlite-wal")) / 1024;
        std::ranges::sort(frames);
        figures.longestFrame = frames.back();
        state.counters["frame_median_us"] = Seconds(frames[frames.size() / 2]) * 1e6;
        state.counters["frame_p999_us"] = Seconds(frames[frames.size() * 999 / 1000]) * 1e6;
        state.counters["frame_longest_us"] = Seconds(frames.back()) * 1e6;
        state.counters["checkpoints"] = figures.checkpoints.count;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TenMinuteLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

bool Check(const char* what, double ratio) {
    const bool holds = ratio <= kRatioLimit;
    std::printf("%-64s %8.3f %6.2f  %s\n", what, ratio, kRatioLimit, holds ? "ok" : "OVER");
    return holds;
}

}  // namespace

// Exits with 1 when a ratio is over its limit.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-64s %8s %6s\n", "ratio", "value", "limit");
    const bool cpu = Check("store's commit of 10 keys / bare SQLite's (CPU)", figures.cpuRatio);
    const bool wall = Check("store's commit of 10 keys / bare SQLite's (wall)", figures.wallRatio);
    const PrefsCheckpointer::Record& checkpoints = figures.checkpoints;
    std::printf("\n10-minute level, %d frames each committing 10 keys:\n", kLevelFrames);
    std::printf("  %d checkpoints off the frame: the longest %.0f us, %.0f us in all\n", checkpoints.count,
                Seconds(checkpoints.longest) * 1e6, Seconds(checkpoints.total) * 1e6);
    std::printf(
        "  longest frame %.0f us; of the %d frames that ran while a checkpoint did, the longest %.0f us\n",
        Seconds(figures.longestFrame) * 1e6, figures.framesDuringACheckpoint,
        Seconds(figures.longestFrameDuringACheckpoint) * 1e6);
    return cpu && wall ? 0 : 1;
}
