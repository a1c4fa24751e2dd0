// boxhost_bench: every figure of boxhost measured beside its baseline, on this machine, in this
// one run, printed as Markdown tables. With names (startup idle close flood latency paint) it
// measures only those. A run of all of them with "--doc FILE" also writes the performance notes
// to FILE with the tables between their two figure marks (the rest of the notes taken from
// "--notes FILE", by default from FILE itself), and with "--plot FILE" the plot of the floods;
// the notes and the plot are written together once every figure is measured, or not at all. It
// first lays a fresh private directory over /var (freshvarrun.h), where the scripts the windows
// run are written.
#include <glibmm/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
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

// The notes at path with figures between their marks; nothing, saying why, when the file or
// its marks are missing.
std::optional<std::string> withFigures(const std::string &path, const std::string &figures)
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
        return std::nullopt;
    }
    return text.substr(0, start + figuresStart.size()) + "\n\n" + figures + text.substr(end);
}

// Where a file is written before it takes its place.
std::string pending(const std::string &path)
{
    return path + ".part";
}

bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.flush())
        return true;
    std::cerr << "boxhost_bench: cannot write " << path << std::endl;
    return false;
}

// Puts the pending files in their places (the notes and the plot, together); false, saying
// why, when one cannot take its place.
bool putInPlace(const std::vector<std::string> &paths)
{
    for (const auto &path : paths)
        if (std::rename(pending(path).c_str(), path.c_str()) != 0) {
            std::cerr << "boxhost_bench: cannot write " << path << std::endl;
            return false;
        }
    return true;
}

// Removes what is left pending of paths.
void dropPending(const std::vector<std::string> &paths)
{
    for (const auto &path : paths)
        if (!path.empty())
            std::remove(pending(path).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (std::string error; !boxhost::enterFreshVar(error)) {
        std::cerr << "boxhost_bench: " << error << "; refusing to measure" << std::endl;
        return 1;
    }
    Glib::init();

    std::string docFile, notesFile, plotFile;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--doc" && i + 1 < argc)
            docFile = argv[++i];
        else if (arg == "--notes" && i + 1 < argc)
            notesFile = argv[++i];
        else if (arg == "--plot" && i + 1 < argc)
            plotFile = argv[++i];
        else
            chosen.push_back(arg);
    }
    if (notesFile.empty())
        notesFile = docFile;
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
                                  BENCH_PEAK_RUN, BENCH_LAZY_LOAD,  BENCH_TOOLKIT,
                                  BENCH_PROGRAM,  BENCH_LINE_STAMP};
    std::ostringstream figures;
    const std::map<std::string, std::function<void(std::ostream &)>> sections = {
        {"latency", [&](std::ostream &out) { bench::latencyBench(paths, out); }},
        {"flood",
         [&](std::ostream &out) {
             bench::floodBench(paths, out, plotFile.empty() ? "" : pending(plotFile));
         }},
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
        dropPending({plotFile});
        return 1;
    }
    // Nothing takes its place before every figure is measured and the notes are made.
    std::vector<std::string> written;
    if (!plotFile.empty())
        written.push_back(plotFile);
    bool ready = true;
    if (!docFile.empty()) {
        written.push_back(docFile);
        const auto notes = withFigures(notesFile, figures.str());
        ready = notes && writeText(pending(docFile), *notes);
    }
    if (!ready || !putInPlace(written)) {
        dropPending(written);
        return 1;
    }
    for (const auto &path : written)
        std::cout << "boxhost_bench: wrote " << path << std::endl;
    return 0;
}
