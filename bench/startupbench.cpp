#include "startupbench.h"

#include <algorithm>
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
    writeScript(linkScript, "#!/bin/sh\necho \"the link script: $1\"\n");
    writeScript("/var/script/gprsdemand_script.sh", "#!/bin/sh\nexit 0\n");
    benchTable table("Start-up: until the first dump of the window", "boxhost, first dump",
                     "dlopen and call of an empty plugin");
    struct pluginCase {
        const char *name;
        std::vector<std::string> closing; // the steps after the dump that close the window
    };
    const pluginCase cases[] = {
        {"gprs_connect", {"press green"}},
        {"gprs_disconnect", {"wait-shown close", "press green"}},
        {"gprs_demand", {"press green"}},
    };
    std::vector<std::vector<std::string>> commands;
    for (const pluginCase &c : cases) {
        std::vector<std::string> argv = {paths.boxhost, "--step", "dump"};
        for (const auto &step : c.closing)
            argv.insert(argv.end(), {"--step", step});
        argv.push_back(paths.plugin(c.name));
        commands.push_back(std::move(argv));
    }
    // What boxhost costs before any plugin: the program and its libraries.
    commands.push_back({paths.boxhost, "--help"});
    // Taken in turns, so that whatever the machine does meanwhile falls on all alike.
    std::vector<double> bare;
    std::vector<std::vector<double>> ours(commands.size());
    for (int i = 0; i < runsEach; ++i) {
        bare.push_back(firstLine({paths.dlopenCall, paths.emptyPlugin}));
        for (std::size_t c = 0; c < commands.size(); ++c)
            ours[c].push_back(firstLine(commands[c]));
    }
    for (std::size_t c = 0; c < std::size(cases); ++c)
        table.add(cases[c].name, median(ours[c]) * 1000, median(bare) * 1000, "ms", 2);
    table.add("boxhost --help (its libraries, no plugin)", median(ours.back()) * 1000,
              median(bare) * 1000, "ms", 2);
    table.note("From starting the process to its first line of output: boxhost's dump of the "
               "open window, the baseline's report that plugin_exec returned. Median of " +
               std::to_string(runsEach) + " runs each.");
    table.print(out);
}

} // namespace bench
