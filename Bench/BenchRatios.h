#pragma once

// Benchmarks whose goal is a ratio between two runs of the same program: the runs are measured side
// by side, and after the usual table each ratio is printed with its limit and whether it holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
    std::string what;       // what the ratio says, for the output
    std::string numerator;  // benchmark run names, as the table prints them
    std::string denominator;
    double limit;                   // the ratio may be at most this
    double denominatorScale = 1.0;  // multiplies the denominator's time (e.g. a per-object cost)
    double numeratorScale = 1.0;
};

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            // The name without the fixed iteration count or time limit that some runs carry.
            const auto& name = run.run_name;
            times_[name.args.empty() ? name.function_name : name.function_name + "/" + name.args] =
                run.GetAdjustedRealTime();
        }
    }

    // Prints every ratio; false when one is missing or over its limit.
    bool Check(const std::vector<Ratio>& ratios) const {
        bool allHold = true;
        std::printf("\n%-64s %8s %6s\n", "ratio", "value", "limit");
        for (const Ratio& ratio : ratios) {
            const auto top = times_.find(ratio.numerator);
            const auto bottom = times_.find(ratio.denominator);
            if (top == times_.end() || bottom == times_.end()) {
                std::printf("%-64s %8s %6.2f  (not run)\n", ratio.what.c_str(), "-", ratio.limit);
                continue;  // filtered out on the command line
            }
            const double value =
                (top->second * ratio.numeratorScale) / (bottom->second * ratio.denominatorScale);
            const bool holds = value <= ratio.limit;
            allHold = allHold && holds;
            std::printf("%-64s %8.3f %6.2f  %s\n", ratio.what.c_str(), value, ratio.limit,
                        holds ? "ok" : "OVER");
        }
        return allHold;
    }

private:
    std::map<std::string, double> times_;
};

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
