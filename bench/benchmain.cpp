// boxhost_bench: every figure of boxhost measured beside its baseline, on this machine, in this
// one run, printed as Markdown tables. With names (startup idle flood latency paint) it measures
// only those. It first lays a fresh private directory over /var (freshvarrun.h), where the
// scripts the windows run are written.
#include <glibmm/init.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "benchsetup.h"
#include "floodbench.h"
#include "freshvarrun.h"
#include "idlebench.h"
#include "latencybench.h"
#include "paintbench.h"
#include "procstats.h"
#include "startupbench.h"

int main(int argc, char **argv)
{
    if (std::string error; !boxhost::enterFreshVar(error)) {
        std::cerr << "boxhost_bench: " << error << "; refusing to measure" << std::endl;
        return 1;
    }
    Glib::init();

    const bench::benchPaths paths{BENCH_BOXHOST,     BENCH_PLUGIN_DIR, BENCH_EMPTY_PLUGIN,
                                  BENCH_DLOPEN_CALL, BENCH_IDLE_TIMER, BENCH_PEAK_RUN};
    const std::map<std::string, std::function<void()>> sections = {
        {"latency", [&] { bench::latencyBench(paths, std::cout); }},
        {"flood", [&] { bench::floodBench(paths, std::cout); }},
        {"paint", [] { bench::paintBench(std::cout); }},
        {"startup", [&] { bench::startupBench(paths, std::cout); }},
        {"idle", [&] { bench::idleBench(paths, std::cout); }},
    };
    std::vector<std::string> chosen(argv + 1, argv + argc);
    // make bench FIGURES="..." hands its choice over in the environment.
    if (const char *named = std::getenv("BOXHOST_BENCH_FIGURES"); chosen.empty() && named) {
        std::istringstream names(named);
        for (std::string name; names >> name;)
            chosen.push_back(name);
    }
    if (chosen.empty())
        // The figures that start processes first, while this process is still small; those
        // that fill labels of its own with megabytes last.
        chosen = {"startup", "idle", "flood", "latency", "paint"};
    for (const auto &name : chosen)
        if (!sections.count(name)) {
            std::cerr << "boxhost_bench: no figure \"" << name
                      << "\" (startup idle flood latency paint)" << std::endl;
            return 2;
        }

    std::cout << "Machine: " << bench::machineLine() << "\n"
              << "Build: " << BENCH_BUILD_TYPE << "\n\n";
    try {
        for (const auto &name : chosen)
            sections.at(name)();
    } catch (const std::exception &error) {
        std::cerr << "boxhost_bench: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
