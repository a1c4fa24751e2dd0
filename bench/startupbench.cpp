/*
 * Compares the time to the first line of output for three commands per plugin: a bare loader,
 * boxhost, and boxhost with a directory laid over /var. It first installs the scripts, then builds
 * the command lines, then runs them all in turns, and last prints two tables of medians. One table
 * sets boxhost beside the loader, the other sets the run with --var beside the one without. A
 * command that prints nothing or fails ends the whole measurement with an exception.
 */
#include "startupbench.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "childrun.h"

namespace bench {
namespace {

constexpr int runsEach = 41;
// The directory boxhost --var lays over /var: this process's own /var is private.
const char *const boxDir = "/var/bench/box";

// Seconds from starting argv to its first line of output.
double firstLine(const std::vector<std::string> &argv)
{
    // The time is taken at the first line, but the process is still waited for to its end. That
    // way a run that printed a line and then failed is not counted, and no run overlaps the next
    // one.
    childRun run(argv, true);
    const double at = run.firstLine();
    const auto ended = run.wait();
    if (at < 0 || ended.status != 0)
        throw std::runtime_error(argv.front() + " printed no line or failed");
    return at;
}

// Works on a copy and needs at least one value. With 41 runs the result is the one at index 20
// after sorting.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void startupBench(const benchPaths &paths, std::ostream &out)
{
    // The plugins look for their scripts under /var. Runs without --var find the first set there,
    // and runs with it see the second set at the same path.
    for (const std::string var : {"/var", boxDir}) {
        writeScript(var + "/script/gprs_script.sh", "#!/bin/sh\necho \"the link script: $1\"\n");
        writeScript(var + "/script/gprsdemand_script.sh", "#!/bin/sh\nexit 0\n");
    }
    struct pluginCase {
        const char *name;
        std::vector<std::string> closing; // the steps after the dump that close the window
    };
    // The disconnect window starts with its close button hidden, so its steps must wait for the
    // button before pressing green. The other two press it straight away.
    const pluginCase plugins[] = {
        {"gprs_connect", {"press green"}},
        {"gprs_disconnect", {"wait-shown close", "press green"}},
        {"gprs_demand", {"press green"}},
    };
    // For each plugin: the floor (what a run of it loads, nothing more), boxhost without --var,
    // boxhost with it.
    struct pluginRuns {
        std::string name;
        std::vector<std::string> floor, plain, laid;
        std::vector<double> floorTimes, plainTimes, laidTimes;
    };
    std::vector<pluginRuns> runs;
    for (const pluginCase &p : plugins) {
        pluginRuns each;
        each.name = p.name;
        each.floor = {paths.lazyLoad, paths.toolkit, paths.program, paths.plugin(p.name)};
        // The dump comes first because its output is the line being timed. The closing steps after
        // it let boxhost exit by itself, which the check of the exit status relies on.
        std::vector<std::string> steps = {"--step", "dump"};
        for (const auto &step : p.closing)
            steps.insert(steps.end(), {"--step", step});
        steps.push_back(paths.plugin(p.name));
        each.plain = {paths.boxhost};
        each.plain.insert(each.plain.end(), steps.begin(), steps.end());
        // Differs from the plain command by the --var option alone, so the gap between the two is
        // the cost of that option.
        each.laid = {paths.boxhost, "--var", boxDir};
        each.laid.insert(each.laid.end(), steps.begin(), steps.end());
        runs.push_back(std::move(each));
    }
    // What boxhost costs before any plugin: the program and the libraries it starts with.
    const std::vector<std::string> help = {paths.boxhost, "--help"};
    std::vector<double> helpTimes;

    // Taken in turns, so that whatever the machine does meanwhile falls on all alike.
    for (int i = 0; i < runsEach; ++i) {
        for (auto &each : runs) {
            each.floorTimes.push_back(firstLine(each.floor));
            each.plainTimes.push_back(firstLine(each.plain));
            each.laidTimes.push_back(firstLine(each.laid));
        }
        helpTimes.push_back(firstLine(help));
    }

    // The medians are in seconds and are multiplied by 1000 for the tables: 0.0123 becomes 12.30
    // ms.
    benchTable plain("Start-up: until the first dump of the window", "boxhost, first dump",
                     "lazy-load floor");
    // The plain times serve twice: as the measured figure in the first table and as the baseline
    // in this one.
    benchTable laid("Start-up with --var: the directory laid over /var", "with --var",
                    "without --var");
    for (const auto &each : runs) {
        plain.add(each.name, median(each.plainTimes) * 1000, median(each.floorTimes) * 1000, "ms",
                  2);
        laid.add(each.name, median(each.laidTimes) * 1000, median(each.plainTimes) * 1000, "ms", 2);
    }
    // The help run has no plugin and so no floor of its own. It borrows that of the first entry,
    // which makes the order of plugins matter: the note below names gprs_connect.
    plain.add("boxhost --help (no plugin)", median(helpTimes) * 1000,
              median(runs.front().floorTimes) * 1000, "ms", 2);
    const std::string how =
        "From starting the process to its first line of output: boxhost's dump of the open "
        "window, the floor's report that it has loaded what a run needs. Median of " +
        std::to_string(runsEach) + " runs each, all the commands taking their runs in turns.";
    plain.note(how + " The floor loads libsigc++, glibmm, boxhost's toolkit and program "
                     "libraries and the plugin with dlopen(), nothing else; --help is set beside "
                     "the floor with gprs_connect.");
    laid.note(how + " With --var, boxhost enters a mount namespace of its own and binds the "
                    "directory over /var before it loads anything; the baseline is the same "
                    "plugin's start without --var, from the same rounds.");
    plain.print(out);
    laid.print(out);
}

} // namespace bench
