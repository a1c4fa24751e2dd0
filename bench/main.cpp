// Measures boxhost beside baselines and prints a Markdown table; see docs/performance.md.
// Google Benchmark interleaves the runs in random order and takes the medians.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "scenarios.h"

namespace bench {
namespace {

// One row of the table. unit picks one value from the samples of both scenarios, so both have to
// return that unit; printTable() looks it up with at(), which throws when it is absent.
struct Figure {
    std::string title;
    std::string unit;
    Scenario measured;
    std::string baselineTitle;
    Scenario baseline;
};

// Rows may share a scenario: closeBeside(0) is the baseline of two rows, and flood(64) supplies
// both a time and a peak. Its name ties them together, so it is registered once and the rows read
// the same statistics.
std::vector<Figure> allFigures()
{
    const std::string version = "`boxhost --version`";
    const std::string sleepLoop = "`sleep(1)` in a loop";
    return {
        {"Start, connect", milliseconds, startWindow("connect"), version, printVersion()},
        {"Start, disconnect", milliseconds, startWindow("disconnect"), version, printVersion()},
        {"Start, demand", milliseconds, startWindow("demand"), version, printVersion()},
        {"Close beside 2000 processes", milliseconds, closeBeside(2000), "beside none",
         closeBeside(0)},
        {"Close beside 2000, killing a daemon", milliseconds,
         closeBeside(2000, Leftovers::killADaemon), "beside none",
         closeBeside(0, Leftovers::killADaemon)},
        {"Close during a flood", milliseconds, closeDuringFlood(), "a quiet script",
         closeBeside(0)},
        {"Flood of 64 MiB, time", milliseconds, flood(64), "`cat file \\| cat`",
         floodThroughCat(64)},
        {"Flood of 64 MiB, peak memory", peakMiB, flood(64), "a flood of 1 MiB", flood(1)},
        {"Flood of 64 MiB, on a terminal", milliseconds,
         floodToItsEnd(64, ChildProcess::Output::terminal), "headless",
         floodToItsEnd(64, ChildProcess::Output::pipe)},
        {"Idle, wake-ups", wakeupsPerSecond, idleWindow(), sleepLoop, idleSleepLoop()},
        {"Idle, CPU time", cpuMsPerSecond, idleWindow(), sleepLoop, idleSleepLoop()},
        {"Paint connect, 64 KiB of lines", milliseconds, paint("connect", 64, "\n"),
         "1 KiB of lines", paint("connect", 1, "\n")},
        {"Paint disconnect, one line of 64 KiB", milliseconds, paint("disconnect", 64, " "),
         "1 KiB of lines", paint("disconnect", 1, "\n")},
    };
}

// Set behind a scenario's name for its runs on the second build tree, as in "flood/64/other".
// Registration and printTable() both build the key with it.
const std::string otherBuild = "/other";

// The statistics of one scenario's runs, by unit.
struct Statistics {
    benchmark::UserCounters median, min, max;
    long long runs = 0;
};

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &context) override
    {
        double load = 0;
        ::getloadavg(&load, 1);
        cpu_set_t given;
        // Counts the CPUs this process may run on, which taskset can make fewer than the machine
        // has. When the mask cannot be read, the machine's count stands in.
        const int cores = ::sched_getaffinity(0, sizeof given, &given) == 0
                              ? CPU_COUNT(&given)
                              : context.cpu_info.num_cpus;
        std::printf("Measured on %d of %d cores at %.1f GHz, load average %.1f at the start.\n\n",
                    cores, context.cpu_info.num_cpus, context.cpu_info.cycles_per_second / 1e9,
                    load);
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // function_name is the name as registered, without the iterations and repeats that the
            // library appends to the full name, so it equals the scenario's name. Single runs and
            // the mean also arrive here; their aggregate_name matches no branch and their values
            // are dropped.
            Statistics &of = m_statistics[run.run_name.function_name];
            if (run.aggregate_name == "median") {
                of.median = run.counters;
                of.runs = run.repetitions;
            } else if (run.aggregate_name == "min") {
                of.min = run.counters;
            } else if (run.aggregate_name == "max") {
                of.max = run.counters;
            }
        }
    }

    void printTable(const std::vector<Figure> &figures, bool withOtherBuild) const
    {
        std::printf(
            "| figure | boxhost | range | baseline | its value | range | ratio |%s runs |\n",
            withOtherBuild ? " other build | range | ratio |" : "");
        std::printf("|---|---:|---:|---|---:|---:|---:|%s---:|\n",
                    withOtherBuild ? "---:|---:|---:|" : "");
        for (const Figure &row : figures) {
            if (!m_statistics.count(row.measured.name) || !m_statistics.count(row.baseline.name))
                continue; // --benchmark_filter left it out.
            const Statistics &measured = m_statistics.at(row.measured.name);
            // The numerator of the row's ratios: 30 ms against a baseline of 10 ms prints 3.00,
            // and against another build's 40 ms prints 0.75, so below 1 means this build had the
            // smaller figure.
            const double value = measured.median.at(row.unit);
            // Prints the median and the range, and with a value to compare, the ratio.
            const auto printValue = [&](const Statistics &of, bool asReference) {
                const double median = of.median.at(row.unit);
                // A Counter converts to double on assignment but not when passed to printf(), so
                // the range spells out .value.
                std::printf(" %.2f %s | %.2f to %.2f |", median, row.unit.c_str(),
                            of.min.at(row.unit).value, of.max.at(row.unit).value);
                if (asReference)
                    std::printf(" %.2f |", value / median);
            };
            std::printf("| %s |", row.title.c_str());
            printValue(measured, false);
            std::printf(" %s |", row.baselineTitle.c_str());
            printValue(m_statistics.at(row.baseline.name), true);
            if (withOtherBuild)
                printValue(m_statistics.at(row.measured.name + otherBuild), true);
            std::printf(" %lld |\n", measured.runs);
        }
    }

private:
    std::map<std::string, Statistics> m_statistics;
};

// Several figures share a scenario, so a name that is already registered is skipped.
void registerOnce(const Scenario &what, const Setup &in, const std::string &suffix = "")
{
    static std::set<std::string> registered;
    const std::string name = what.name + suffix;
    if (!registered.insert(name).second)
        return;
    // Copies what and in, because the library calls this after registerOnce() has returned. The
    // result travels in the counters; the library's own timing of the loop is not used.
    const auto run = [=](benchmark::State &state) {
        while (state.KeepRunning())
            for (const auto &[unit, value] : what.run(in))
                state.counters[unit] = value;
    };
    // With one iteration, a repetition is one run of the scenario, and the median is over
    // what.runs separate samples. The library adds the median itself; "min" and "max" must stay
    // spelled as ReportRuns() compares them.
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->Iterations(1)
        ->Repetitions(what.runs)
        ->ComputeStatistics("min",
                            [](const std::vector<double> &values) {
                                return *std::min_element(values.begin(), values.end());
                            })
        ->ComputeStatistics("max", [](const std::vector<double> &values) {
            return *std::max_element(values.begin(), values.end());
        });
}

} // namespace
} // namespace bench

int main(int argc, char **argv)
try {
    using namespace bench;
    // Takes the --benchmark_ flags out of argv and lowers argc, so it has to precede the check of
    // the remaining arguments.
    benchmark::Initialize(&argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s [--benchmark_...] BUILD_TREE [OTHER_BUILD_TREE]\n",
                     argv[0]);
        return 2;
    }
    const bool withOtherBuild = argc == 3;
    // canonical() throws when the tree does not exist, so a mistyped path ends the program before
    // anything is removed or created.
    const std::string varDir = std::filesystem::canonical(argv[1]) / "bench/var";
    // A bench that ended in an exception leaves its files behind, and makeTextFile() would reuse
    // them.
    std::filesystem::remove_all(varDir);
    std::filesystem::create_directories(varDir);
    // On a terminal, boxhost logs the scripts' stderr there, rather than in the user's home.
    ::setenv("XDG_STATE_HOME", (std::filesystem::path(varDir).parent_path() / "state").c_str(), 1);

    const std::vector<Figure> figures = allFigures();
    for (const Figure &row : figures) {
        registerOnce(row.measured, {argv[1], varDir});
        registerOnce(row.baseline, {argv[1], varDir});
        // Only the boxhost scenarios run on the second tree; the baselines come from the first.
        // Both trees share varDir.
        if (withOtherBuild)
            registerOnce(row.measured, {argv[2], varDir}, otherBuild);
    }
    TableReporter reporter;
    const bool anyMatched = benchmark::RunSpecifiedBenchmarks(&reporter) > 0;
    std::filesystem::remove_all(varDir);
    if (!anyMatched)
        return 2;
    reporter.printTable(figures, withOtherBuild);
    return 0;
} catch (const std::exception &error) {
    // A scenario that throws ends the whole bench here, without a table.
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
}
