#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The console report, followed by one line per pair of benchmarks giving the
// first one's time as a multiple of the second's, so one run answers "how far
// off the reference are we" without arithmetic by hand.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Pair = std::pair<std::string, std::string>; // subject, reference

    RatioReporter(std::vector<Pair> pairs, OutputOptions options)
        : ConsoleReporter(options)
        , pairs_(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // Seconds per iteration, whatever unit each benchmark prints in.
            // With repetitions the median stands for the benchmark: it shrugs
            // off the odd repetition slowed by other work on the machine.
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && times_.count(name) == 0)
                times_[name] = seconds;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        bool header = false;
        for (const auto& [subject, reference] : pairs_) {
            const auto s = times_.find(subject);
            const auto r = times_.find(reference);
            if (s == times_.end() || r == times_.end() || r->second <= 0)
                continue; // filtered out or failed
            if (!header) {
                out << "\nRatio of CPU times (1.00x = as fast as the reference):\n";
                header = true;
            }
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2fx", s->second / r->second);
            out << "  " << subject << " / " << reference << " = " << ratio << '\n';
        }
        out.flush();
    }

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks, adding the ratio lines to the console
// report. Another --benchmark_format gets the library's own reporter.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs)
{
    bool console = true;
    bool colour = false; // plain text unless asked: the report is mostly piped or saved
    bool tabular = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--benchmark_format="))
            console = arg == "--benchmark_format=console";
        else if (arg.starts_with("--benchmark_color="))
            colour = arg == "--benchmark_color=true" || arg == "--benchmark_color=yes";
        else if (arg.starts_with("--benchmark_counters_tabular="))
            tabular = arg == "--benchmark_counters_tabular=true";
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (console) {
        const int options
            = (colour ? RatioReporter::OO_Color : 0) | (tabular ? RatioReporter::OO_Tabular : 0);
        RatioReporter reporter(std::move(pairs), static_cast<RatioReporter::OutputOptions>(options));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
