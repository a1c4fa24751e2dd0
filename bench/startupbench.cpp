#include "startupbench.h"

#include <glibmm/miscutils.h>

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

constexpr int runsEach = 21;
// The directory boxhost --var and bwrap lay over /var: this process's own /var is private.
const char *const boxDir = "/var/bench/box";

// Seconds from starting argv to its first line of output.
double firstLine(const std::vector<std::string> &argv)
{
    childRun run(argv, true);
    const double at = run.firstLine();
    const auto ended = run.wait();
    if (at < 0 || ended.status != 0)
        throw std::runtime_error(argv.front() + " printed no line or failed");
    return at;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void startupBench(const benchPaths &paths, std::ostream &out)
{
    for (const std::string var : {"/var", boxDir}) {
        writeScript(var + "/script/gprs_script.sh", "#!/bin/sh\necho \"the link script: $1\"\n");
        writeScript(var + "/script/gprsdemand_script.sh", "#!/bin/sh\nexit 0\n");
    }
    struct pluginCase {
        const char *name;
        std::vector<std::string> closing; // the steps after the dump that close the window
    };
    const pluginCase plugins[] = {
        {"gprs_connect", {"press green"}},
        {"gprs_disconnect", {"wait-shown close", "press green"}},
        {"gprs_demand", {"press green"}},
    };
    struct command {
        std::string what;
        std::vector<std::string> argv;
        bool withVar;
    };
    std::vector<command> commands;
    for (const bool withVar : {false, true})
        for (const pluginCase &p : plugins) {
            std::vector<std::string> argv = {paths.boxhost};
            if (withVar)
                argv.insert(argv.end(), {"--var", boxDir});
            argv.insert(argv.end(), {"--step", "dump"});
            for (const auto &step : p.closing)
                argv.insert(argv.end(), {"--step", step});
            argv.push_back(paths.plugin(p.name));
            commands.push_back({std::string(p.name) + (withVar ? " --var" : ""), argv, withVar});
        }
    // What boxhost costs before any plugin: the program and the libraries it starts with.
    commands.push_back({"boxhost --help (no plugin)", {paths.boxhost, "--help"}, false});
    // The least --var can cost: bubblewrap laying the directory over /var and running a program.
    const std::vector<std::string> bwrap = {Glib::find_program_in_path("bwrap"),
                                            "--dev-bind",
                                            "/",
                                            "/",
                                            "--bind",
                                            boxDir,
                                            "/var",
                                            "--"};
    std::vector<std::string> bwrapAlone = bwrap;
    bwrapAlone.insert(bwrapAlone.end(), {"/bin/echo", "ready"});
    commands.push_back({"bwrap alone, running /bin/echo", bwrapAlone, true});
    const std::vector<std::string> lazyLoad = {paths.lazyLoad, paths.toolkit,
                                               paths.plugin("gprs_connect")};
    std::vector<std::string> bwrapLazy = bwrap;
    bwrapLazy.insert(bwrapLazy.end(), lazyLoad.begin(), lazyLoad.end());
    commands.push_back({"bwrap running the lazy-load baseline", bwrapLazy, true});

    // Taken in turns, so that whatever the machine does meanwhile falls on all alike.
    std::vector<double> bare;
    std::vector<std::vector<double>> ours(commands.size());
    for (int i = 0; i < runsEach; ++i) {
        bare.push_back(firstLine(lazyLoad));
        for (std::size_t c = 0; c < commands.size(); ++c)
            ours[c].push_back(firstLine(commands[c].argv));
    }

    const char *const baseline = "lazy-load baseline";
    benchTable plain("Start-up: until the first dump of the window", "boxhost, first dump",
                     baseline);
    benchTable laid("Start-up with --var: a directory laid over /var", "first line", baseline);
    for (std::size_t c = 0; c < commands.size(); ++c)
        (commands[c].withVar ? laid : plain)
            .add(commands[c].what, median(ours[c]) * 1000, median(bare) * 1000, "ms", 2);
    const std::string how =
        "From starting the process to its first line of output: boxhost's dump of the open "
        "window, the baseline's report that it has loaded what a run needs. The baseline loads "
        "libsigc++, glibmm, boxhost's toolkit library and the gprs_connect plugin with dlopen(), "
        "nothing else. Median of " +
        std::to_string(runsEach) + " runs each, all the commands taking their runs in turns.";
    plain.note(how);
    laid.note(how +
              " With --var, boxhost's launcher, which loads glibmm but nothing of the toolkit, "
              "starts boxhost again under bubblewrap, which lays the directory over /var; "
              "the two bwrap rows are the floor under that.");
    plain.print(out);
    laid.print(out);
}

} // namespace bench
