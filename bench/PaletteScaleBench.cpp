// Palette files built to be hard on a reader or writer, at 10^3 to 10^6
// elements, run through tinctavo-convert's logic as a user runs it. What
// each run reports per element, CPU time and peak heap memory, must stay
// about the same from the smallest file to the largest: a cost that grows
// with the element count shows as a per-element figure that grows too.
// Each input ends with one line giving the largest per-element figure
// across the range as a multiple of the smallest.
#include "cli/Convert.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// --- Heap use -------------------------------------------------------------
//
// Every allocation through operator new is counted, so that a run can tell
// the most it held at once.

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void* Allocate(std::size_t size)
{
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory)
        throw std::bad_alloc();
    liveBytes += malloc_usable_size(memory);
    peakBytes = std::max(peakBytes, liveBytes);
    return memory;
}

void Release(void* memory) noexcept
{
    if (!memory)
        return;
    liveBytes -= malloc_usable_size(memory);
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    Release(memory);
}

void operator delete[](void* memory) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Release(memory);
}

namespace {

// --- The inputs -----------------------------------------------------------

std::string Repeat(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A GIMP palette whose every entry is named Red: each repeat needs a number
// added to its identifier or property name.
std::string RepeatedNames(std::size_t count)
{
    return "GIMP Palette\n" + Repeat("255 0 0\tRed\n", count);
}

// A style sheet with one declaration holding calls that are never closed.
std::string OpenCalls(std::size_t count)
{
    return "a{x:" + Repeat("f(", count) + "}\n";
}

// A form whose colours lie deep among nameless collection items.
std::string NamelessItems(std::size_t count)
{
    return "object F: T\n" + Repeat("item\n", count) + Repeat("Color=0\n", count);
}

// A scratch folder for the files, removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tinctavo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

// --- The runs -------------------------------------------------------------

// Runs tinctavo-convert with `options` after the palette's file name, and
// reports the element count and the most heap held at once per element.
void RunOnPalette(benchmark::State& state, std::string (*make)(std::size_t), const char* extension,
    const std::vector<std::string>& options)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string file = Scratch().Write("palette-" + std::to_string(count) + extension, make(count));
    std::vector<std::string> args = { "--palette", file };
    args.insert(args.end(), options.begin(), options.end());
    // One run untimed first: the largest sizes run once only, and would
    // pay alone for the first touch of memory that smaller ones reuse.
    {
        std::ostringstream out;
        std::ostringstream err;
        RunConvert(args, out, err);
    }
    std::size_t peak = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const std::size_t before = liveBytes;
        peakBytes = liveBytes;
        benchmark::DoNotOptimize(RunConvert(args, out, err));
        peak = std::max(peak, peakBytes - before);
    }
    std::filesystem::remove(file);
    state.counters["elements"] = static_cast<double>(count);
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

void BM_RepeatedNames_Pas(benchmark::State& state)
{
    RunOnPalette(state, RepeatedNames, ".gpl", { "--export", "pas" });
}

void BM_RepeatedNames_Css(benchmark::State& state)
{
    RunOnPalette(state, RepeatedNames, ".gpl", { "--export", "css" });
}

void BM_OpenCalls(benchmark::State& state)
{
    RunOnPalette(state, OpenCalls, ".css", {});
}

void BM_NamelessItems(benchmark::State& state)
{
    RunOnPalette(state, NamelessItems, ".lfm", {});
}

void Elements(benchmark::internal::Benchmark* b)
{
    // One element: what a run costs whatever the input's size.
    b->Arg(1)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RepeatedNames_Pas)->Apply(Elements);
BENCHMARK(BM_RepeatedNames_Css)->Apply(Elements);
BENCHMARK(BM_OpenCalls)->Apply(Elements);
BENCHMARK(BM_NamelessItems)->Apply(Elements);

// The console report, then for each input the CPU time and the memory per
// element at every size, over what the one-element run costs (reading the
// file, the table, the output's heading), and the largest of each over the
// smallest.
class PerElementReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto elements = run.counters.find("elements");
            const auto bytes = run.counters.find("peak_bytes");
            if (elements == run.counters.end() || bytes == run.counters.end())
                continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // With repetitions the fastest run stands for the size: other
            // work on the machine only ever slows a run down.
            Size& size
                = sizes_[run.run_name.function_name]
                      .try_emplace(elements->second.value, Size { elements->second.value, seconds * 1e9, 0 })
                      .first->second;
            size.nanoseconds = std::min(size.nanoseconds, seconds * 1e9);
            size.bytes = std::max(size.bytes, bytes->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nPer element beyond the first, from the smallest input to the largest:\n";
        for (const auto& [name, sizes] : sizes_) {
            const auto one = sizes.find(1.0);
            if (one == sizes.end())
                continue;
            out << name << '\n';
            double leastTime = std::numeric_limits<double>::max();
            double mostTime = 0;
            double leastBytes = std::numeric_limits<double>::max();
            double mostBytes = 0;
            for (const auto& [elements, size] : sizes) {
                if (elements <= 1)
                    continue;
                const double nanoseconds = (size.nanoseconds - one->second.nanoseconds) / (elements - 1);
                const double bytes = (size.bytes - one->second.bytes) / (elements - 1);
                char line[128];
                std::snprintf(line, sizeof line, "  %9.0f elements  %10.1f ns  %8.1f bytes\n", size.elements,
                    nanoseconds, bytes);
                out << line;
                leastTime = std::min(leastTime, nanoseconds);
                mostTime = std::max(mostTime, nanoseconds);
                leastBytes = std::min(leastBytes, bytes);
                mostBytes = std::max(mostBytes, bytes);
            }
            char ratios[128];
            std::snprintf(ratios, sizeof ratios, "  largest / smallest: time %.2fx, memory %.2fx\n",
                mostTime / leastTime, mostBytes / leastBytes);
            out << ratios;
        }
    }

private:
    struct Size {
        double elements;
        double nanoseconds; // CPU time of one run
        double bytes; // the most heap held at once
    };
    // By benchmark, then by element count.
    std::map<std::string, std::map<double, Size>> sizes_;
};

} // namespace

int main(int argc, char** argv)
{
    // Memory freed stays with the program, for every size alike: otherwise
    // the C library hands large blocks back to the system, and the largest
    // sizes pay again for pages the smaller ones keep.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerElementReporter reporter(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
