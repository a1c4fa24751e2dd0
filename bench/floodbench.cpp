#include "floodbench.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "childrun.h"

namespace bench {
namespace {

constexpr int runsEach = 3;
const char *const floodFile = "/var/bench/flood.bytes";
const char *const peakFile = "/var/bench/peak.kib";

// Prints as many bytes as the file says, or without end.
const char *const floodScript = R"sh(#!/bin/sh
[ "$1" = start ] || exit 0
bytes=$(cat /var/bench/flood.bytes)
line='a line of what the connection script prints, some sixty bytes'
case "$bytes" in
endless) echo 'flooding'; exec yes "$line" ;;
quiet) echo 'flooding'; exec sleep 60 ;;
*) yes "$line" | head -c "$bytes" ;;
esac
)sh";

struct figures {
    double seconds = 0; // the median
    long peakKiB = 0;   // the largest
};

// Runs argv through the peak reporter runsEach times.
figures measure(const benchPaths &paths, const std::vector<std::string> &argv)
{
    std::vector<std::string> reported = {paths.peakRun, peakFile};
    reported.insert(reported.end(), argv.begin(), argv.end());
    std::vector<double> times;
    figures result;
    for (int i = 0; i < runsEach; ++i) {
        childRun run(reported);
        const auto ended = run.wait();
        if (ended.status != 0)
            throw std::runtime_error(argv.front() + " failed with wait status " +
                                     std::to_string(ended.status));
        times.push_back(ended.seconds);
        std::ifstream report(peakFile);
        long peak = 0;
        if (!(report >> peak))
            throw std::runtime_error("no peak memory reported for " + argv.front());
        result.peakKiB = std::max(result.peakKiB, peak);
    }
    std::sort(times.begin(), times.end());
    result.seconds = times[times.size() / 2];
    return result;
}

std::vector<std::string> boxhostRun(const benchPaths &paths, std::vector<std::string> steps)
{
    std::vector<std::string> argv = {paths.boxhost, "--timeout", "600"};
    for (auto &text : steps)
        argv.insert(argv.end(), {"--step", std::move(text)});
    argv.push_back(paths.plugin("gprs_connect"));
    return argv;
}

} // namespace

void floodBench(const benchPaths &paths, std::ostream &out)
{
    writeScript(linkScript, floodScript);
    const std::vector<std::string> toDevNull = {
        "/bin/sh", "-c", std::string(linkScript) + " start | cat > /dev/null"};
    const auto window = boxhostRun(paths, {"wait-hidden abort", "press green"});

    benchTable table("A flood of output: the connect window in boxhost, until it is closed",
                     "boxhost", "cat to /dev/null");
    double oursFirst = 0;
    double bareFirst = 0;
    double oursLast = 0;
    double bareLast = 0;
    for (const int mib : {1, 4, 16}) {
        writeFile(floodFile, std::to_string(static_cast<long>(mib) << 20));
        const figures ours = measure(paths, window);
        const figures bare = measure(paths, toDevNull);
        const std::string size = std::to_string(mib) + " MiB";
        table.add("time, " + size, ours.seconds * 1000, bare.seconds * 1000, "ms", 0);
        table.add("peak memory, " + size, ours.peakKiB / 1024.0, bare.peakKiB / 1024.0, "MiB");
        if (mib == 1) {
            oursFirst = ours.seconds;
            bareFirst = bare.seconds;
        }
        oursLast = ours.seconds;
        bareLast = bare.seconds;
    }
    table.add("time of 16 MiB over time of 1 MiB", oursLast / oursFirst, bareLast / bareFirst, "",
              1);
    table.note(
        "boxhost's time runs from its start to its exit: start-up, the whole flood into the "
        "label, the green key. Peak memory is the largest resident size of the process or "
        "of a child it collected (the script), from wait4() in a small launcher. Median time "
        "and largest peak "
        "of " +
        std::to_string(runsEach) + " runs.");
    table.print(out);

    benchTable keys("The green key during an endless flood", "endless flood", "quiet script");
    writeFile(floodFile, "endless");
    const auto closing = boxhostRun(paths, {"wait-text flooding", "sleep 500", "press green"});
    const figures flooded = measure(paths, closing);
    writeFile(floodFile, "quiet");
    const figures quiet = measure(paths, closing);
    keys.add("start to exit, green after 500 ms", flooded.seconds * 1000, quiet.seconds * 1000,
             "ms", 0);
    keys.add("peak memory", flooded.peakKiB / 1024.0, quiet.peakKiB / 1024.0, "MiB");
    keys.note("The key is pressed 500 ms after the first line; the window takes in output all "
              "that time. The difference is what the flood costs the key.");
    keys.print(out);
}

} // namespace bench
