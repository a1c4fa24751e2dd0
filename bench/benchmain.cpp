// boxhost_bench: every figure of boxhost measured beside its baseline, on this machine, in this
// one run, printed as Markdown tables. With names (startup idle close flood latency paint) it
// measures only those. A run of all of them with "--doc FILE" also puts the tables into FILE,
// between its two figure marks, and with "--plot FILE" writes the plot of the floods there. It
// first lays a fresh private directory over /var (freshvarrun.h), where the scripts the windows
// run are written.
#include <glibmm/init.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "benchsetup.h"
#include "closebench.h"
#include "floodbench.h"
#include "freshvarrun.h"
#include "idlebench.h"
#include "latencybench.h"
#include "paintbench.h"
#include "procstats.h"
#include "startupbench.h"

namespace {

// The lines of the performance notes between which the tables go.
const std::string figuresStart = "<!-- figures: made by make bench, not by hand -->";
const std::string figuresEnd = "<!-- end of figures -->";
const std::vector<std::string> allFigures = {"startup", "idle",    "close",
                                             "flood",   "latency", "paint"};

// Replaces what lies between the figure marks of the file at path with figures; false, saying
// why, when the file or its marks are missing.
bool putFiguresInto(const std::string &path, const std::string &figures)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const auto start = text.find(figuresStart);
    const auto end = start == std::string::npos ? start : text.find(figuresEnd, start);
    if (!in || end == std::string::npos) {
        std::cerr << "boxhost_bench: " << path << " has no marks " << figuresStart << " and "
                  << figuresEnd << " to put the figures between" << std::endl;
        return false;
    }
    const std::string updated =
        text.substr(0, start + figuresStart.size()) + "\n\n" + figures + text.substr(end);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << updated;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char **argv)
{
    if (std::string error; !boxhost::enterFreshVar(error)) {
        std::cerr << "boxhost_bench: " << error << "; refusing to measure" << std::endl;
        return 1;
    }
    Glib::init();

    std::string docFile, plotFile;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--doc" || arg == "--plot") && i + 1 < argc)
            (arg == "--doc" ? docFile : plotFile) = argv[++i];
        else
            chosen.push_back(arg);
    }
    // make bench FIGURES="..." hands its choice over in the environment.
    if (const char *named = std::getenv("BOXHOST_BENCH_FIGURES"); chosen.empty() && named) {
        std::istringstream names(named);
        for (std::string name; names >> name;)
            chosen.push_back(name);
    }
    // Only a whole run makes the notes and the plot anew.
    if (!chosen.empty() && chosen != allFigures) {
        docFile.clear();
        plotFile.clear();
    }
    if (chosen.empty())
        // The figures that start processes first, while this process is still small; those
        // that fill labels of its own with megabytes last.
        chosen = allFigures;

    const bench::benchPaths paths{BENCH_BOXHOST,  BENCH_PLUGIN_DIR, BENCH_IDLE_TIMER,
                                  BENCH_PEAK_RUN, BENCH_LAZY_LOAD,  BENCH_TOOLKIT};
    std::ostringstream figures;
    const std::map<std::string, std::function<void(std::ostream &)>> sections = {
        {"latency", [&](std::ostream &out) { bench::latencyBench(paths, out); }},
        {"flood", [&](std::ostream &out) { bench::floodBench(paths, out, plotFile); }},
        {"paint", [](std::ostream &out) { bench::paintBench(out); }},
        {"startup", [&](std::ostream &out) { bench::startupBench(paths, out); }},
        {"idle", [&](std::ostream &out) { bench::idleBench(paths, out); }},
        {"close", [&](std::ostream &out) { bench::closeBench(paths, out); }},
    };
    for (const auto &name : chosen)
        if (!sections.count(name)) {
            std::cerr << "boxhost_bench: no figure \"" << name
                      << "\" (startup idle close flood latency paint)" << std::endl;
            return 2;
        }

    figures << "Machine: " << bench::machineLine() << "  \n"
            << "Build: " << BENCH_BUILD_TYPE << ", GCC " << __VERSION__ << "\n\n";
    std::cout << figures.str() << std::flush;
    try {
        for (const auto &name : chosen) {
            std::ostringstream section;
            sections.at(name)(section);
            std::cout << section.str() << std::flush;
            figures << section.str();
        }
    } catch (const std::exception &error) {
        std::cerr << "boxhost_bench: " << error.what() << std::endl;
        return 1;
    }
    if (!docFile.empty() && !putFiguresInto(docFile, figures.str()))
        return 1;
    return 0;
}
