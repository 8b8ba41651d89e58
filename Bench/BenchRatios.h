#pragma once

// Benchmarks whose goal is a ratio between two runs of the same program: the runs are measured side
// by side, and after the usual table each ratio is printed with its limit and whether it holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string what;  // what the ratio says, for the output
    // Benchmark names with their arguments ("BM_Frame/500"), or one of a run's counters when the
    // run measures both sides itself ("BM_Both/500#first").
    std::string numerator;
    std::string denominator;
    double limit;                   // the ratio may be at most this
    std::string per;                // when set, each side's time is divided by this counter of its run
    double fixedDenominator = 0.0;  // when set, the denominator: a goal rather than a run
};

// Prints one ratio's line; false when it is over its limit.
inline bool PrintRatio(const std::string& what, double value, double limit) {
    const bool holds = value <= limit;
    std::printf("%-64s %8.3f %6.2f  %s\n", what.c_str(), value, limit, holds ? "ok" : "OVER");
    return holds;
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, their median counts, or their least when the benchmark reports one
            // ("min"): each comes after what it overrides.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median" &&
                run.aggregate_name != "min")
                continue;
            // The name without the fixed iteration count or time limit that some runs carry.
            const auto& name = run.run_name;
            Measured& measured =
                runs_[name.args.empty() ? name.function_name : name.function_name + "/" + name.args];
            measured.time = run.GetAdjustedCPUTime();  // the machine may be shared: work, not waits
            for (const auto& [counter, value] : run.counters) measured.counters[counter] = value.value;
        }
    }

    // Prints every ratio; false when one is over its limit.
    bool Check(const std::vector<Ratio>& ratios) const {
        bool allHold = true;
        std::printf("\n%-64s %8s %6s\n", "ratio", "value", "limit");
        for (const Ratio& ratio : ratios) {
            const double top = TimeOf(ratio.numerator, ratio.per);
            const double bottom =
                ratio.fixedDenominator > 0.0 ? ratio.fixedDenominator : TimeOf(ratio.denominator, ratio.per);
            if (top <= 0.0 || bottom <= 0.0) {
                std::printf("%-64s %8s %6.2f  (not run)\n", ratio.what.c_str(), "-", ratio.limit);
                continue;  // filtered out on the command line
            }
            allHold = PrintRatio(ratio.what, top / bottom, ratio.limit) && allHold;
        }
        return allHold;
    }

private:
    struct Measured {
        double time = 0.0;
        std::map<std::string, double> counters;
    };

    // The run's time, divided by its counter `per` when one is named, or the counter after a '#' in
    // its name; 0 when there is none.
    double TimeOf(const std::string& run, const std::string& per) const {
        if (const auto hash = run.find('#'); hash != std::string::npos)
            return CounterOf(run.substr(0, hash), run.substr(hash + 1));
        const auto found = runs_.find(run);
        if (found == runs_.end()) return 0.0;
        if (per.empty()) return found->second.time;
        const double count = CounterOf(run, per);
        return count > 0.0 ? found->second.time / count : 0.0;
    }

    // The run's counter of that name; 0 when there is none.
    double CounterOf(const std::string& run, const std::string& counter) const {
        const auto found = runs_.find(run);
        if (found == runs_.end()) return 0.0;
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? 0.0 : value->second;
    }

    std::map<std::string, Measured> runs_;
};

// Adds the quickest of a benchmark's repetitions to what it reports; the ratios then use that one.
inline benchmark::internal::Benchmark* ReportQuickest(benchmark::internal::Benchmark* bench) {
    return bench->ComputeStatistics(
        "min", [](const std::vector<double>& times) { return *std::ranges::min_element(times); });
}

// The body of main(): runs the benchmarks chosen on the command line, then prints the ratios.
// Exits with 1 when a ratio is over its limit.
inline int RunAndCheck(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Check(ratios) ? 0 : 1;
}

}  // namespace bench
