/*
 * Measures the connect window under heavy script output, in two tables. The first sends files of
 * growing size through boxhost and through a plain pipe; its times also become the points of the
 * plot. The second presses the green key while output runs without end, against a script that
 * falls silent. One link script serves both, and the mode file, read at each start of it, picks
 * its behaviour. Runs go through measure(), one after another, as they share the mode, data and
 * peak files.
 */
#include "floodbench.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "childrun.h"
#include "floodplot.h"

namespace bench {
namespace {

// Runs of each flood of a file, and of each endless one (which take 10 s and more).
constexpr int runsEach = 5;
constexpr int endlessRuns = 3;
// How long each of boxhost's waits may take, and how long a whole run may: a run that would
// hang ends as a failure of the bench, not as a bench that never finishes.
constexpr int stepBoundSeconds = 30;
constexpr double runBoundSeconds = 90;
const char *const floodData = "/var/bench/flood.data";
const char *const floodMode = "/var/bench/flood.mode";
const char *const peakFile = "/var/bench/peak.kib";
// Must stay the same text as the line in the script below: the endless and quiet runs wait for it
// in the window, and would run into their time limit if the two differed. With its line feed it is
// 62 bytes.
const char *const outputLine = "a line of what the connection script prints, some sixty bytes";

// Prints the data file, or the output line without end, or that line once and then nothing for a
// minute, as the mode file says. The endless and the quiet script begin with the same line, and
// the endless one prints nothing else: whichever part of its output the window keeps holds that
// line whole, wherever the reads cut the output.
const char *const floodScript = R"sh(#!/bin/sh
[ "$1" = start ] || exit 0
line='a line of what the connection script prints, some sixty bytes'
case "$(cat /var/bench/flood.mode)" in
endless) exec yes "$line" ;;
quiet) echo "$line"; exec sleep 60 ;;
*) exec cat /var/bench/flood.data ;;
esac
)sh";

struct figures {
    double seconds = 0; // the median
    long peakKiB = 0;   // the largest
};

// Runs argv through the peak reporter runs times.
figures measure(const benchPaths &paths, const std::vector<std::string> &argv, int runs)
{
    // The launcher takes the file for its report first, then the command to run. The time of a run
    // therefore includes the launcher's own start, for boxhost and baseline alike.
    std::vector<std::string> reported = {paths.peakRun, peakFile};
    reported.insert(reported.end(), argv.begin(), argv.end());
    std::vector<double> times;
    figures result;
    for (int i = 0; i < runs; ++i) {
        childRun run(reported);
        childRun::ended ended;
        try {
            ended = run.wait(runBoundSeconds);
        } catch (const std::runtime_error &error) {
            // The bounded wait knows only the child it started, so the name of the measured
            // program is added here.
            throw std::runtime_error(argv.front() + ": " + error.what());
        }
        // Judged before the report is read, because the file may still hold the peak of the run
        // before.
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
    // The middle of the sorted times: index 2 of 5 runs, index 1 of 3. One slow run does not move
    // it, whereas the peak above keeps the worst run.
    result.seconds = times[times.size() / 2];
    return result;
}

// Gives each step its own --step option, in the order passed, and puts the plugin's path last.
std::vector<std::string> boxhostRun(const benchPaths &paths, std::vector<std::string> steps)
{
    std::vector<std::string> argv = {paths.boxhost, "--timeout", std::to_string(stepBoundSeconds)};
    for (auto &text : steps)
        argv.insert(argv.end(), {"--step", std::move(text)});
    argv.push_back(paths.plugin("gprs_connect"));
    return argv;
}

// Fills the data file with exactly the given number of bytes, from one block of 1 MiB written
// repeatedly, so that 64 MiB need not be held in memory.
void writeFlood(long bytes)
{
    std::string text;
    while (text.size() < (1u << 20))
        text += std::string(outputLine) + "\n";
    // 16912 whole lines make 1048544 bytes, so the cut leaves 32 bytes of one more line at the end
    // of the block, and the next block continues straight after them.
    text.resize(1u << 20);
    std::ofstream out(floodData, std::ios::binary | std::ios::trunc);
    for (long written = 0; written < bytes; written += static_cast<long>(text.size()))
        out.write(text.data(), static_cast<std::streamsize>(std::min<long>(
                                   bytes - written, static_cast<long>(text.size()))));
    if (!out.flush())
        throw std::runtime_error(std::string("cannot write ") + floodData);
}

} // namespace

void floodBench(const benchPaths &paths, std::ostream &out, const std::string &plotFile)
{
    writeScript(linkScript, floodScript);
    // "file" matches neither named case of the script and so takes its last branch, which prints
    // the data file. This write also creates /var/bench, which writeFlood() and the peak report
    // need.
    writeFile(floodMode, "file");
    const std::string baselineName = "cat file | cat > /dev/null";
    const std::vector<std::string> baseline = {
        "/bin/sh", "-c", std::string("cat ") + floodData + " | cat > /dev/null"};
    // The green key waits until the script has ended, so the whole flood is taken in before the
    // window closes.
    const auto window = boxhostRun(paths, {"wait-hidden abort", "press green"});

    benchTable table("A flood of output: the connect window in boxhost, until it is closed",
                     "boxhost", baselineName);
    std::vector<floodPoint> points;
    for (const int mib : {1, 4, 16, 64}) {
        // Widened before the shift: 64 becomes 67108864 bytes. Both programs below then read this
        // same file.
        writeFlood(static_cast<long>(mib) << 20);
        const figures ours = measure(paths, window, runsEach);
        const figures bare = measure(paths, baseline, runsEach);
        const std::string size = std::to_string(mib) + " MiB";
        table.add("time, " + size, ours.seconds * 1000, bare.seconds * 1000, "ms", 0);
        table.add("peak memory, " + size, ours.peakKiB / 1024.0, bare.peakKiB / 1024.0, "MiB");
        points.push_back({static_cast<double>(mib), ours.seconds * 1000, bare.seconds * 1000});
    }
    // The points are in order of size, so front is 1 MiB and back is 64 MiB. With 200 ms and 1600
    // ms the row shows 8.0; a time that grew fully in step with the size would show 64.
    table.add("time of 64 MiB over time of 1 MiB", points.back().oursMs / points.front().oursMs,
              points.back().baselineMs / points.front().baselineMs, "", 1);
    table.note("The script is `cat` of a file of lines of 62 bytes; the baseline pipes the same "
               "file through a second `cat` to /dev/null. boxhost's time runs from its start to "
               "its exit: start-up, the whole flood into the label, the green key once the script "
               "has ended. Peak memory is the largest resident size of the process or of a child "
               "it collected (the script), from wait4() in a small launcher. Median time and "
               "largest peak of " +
               std::to_string(runsEach) + " runs.");
    table.print(out);
    // The runs below do not read the data file, so its 64 MiB are given back first.
    std::remove(floodData);
    if (!plotFile.empty())
        plotFlood(points, "boxhost", baselineName, plotFile);

    benchTable keys("The green key during an endless flood", "endless flood", "quiet script");
    for (const int afterMs : {500, 10000}) {
        // The same steps serve both modes, so the two columns differ only in what the script
        // prints. The pause counts from the first line seen in the window, not from the start.
        const auto closing = boxhostRun(paths, {std::string("wait-text ") + outputLine,
                                                "sleep " + std::to_string(afterMs), "press green"});
        // Set before the runs, since the script looks at the mode once, as it starts.
        writeFile(floodMode, "endless");
        const figures flooded = measure(paths, closing, endlessRuns);
        writeFile(floodMode, "quiet");
        const figures quiet = measure(paths, closing, endlessRuns);
        // 500 is labelled "500 ms" and 10000 is labelled "10 s".
        const std::string after = afterMs < 1000 ? std::to_string(afterMs) + " ms"
                                                 : std::to_string(afterMs / 1000) + " s";
        // Both columns include the pause before the key, so the ratio stays near 1 after 10 s even
        // where the flood costs some time; the difference tells more.
        keys.add("start to exit, green after " + after, flooded.seconds * 1000,
                 quiet.seconds * 1000, "ms", 0);
        keys.add("peak memory, green after " + after, flooded.peakKiB / 1024.0,
                 quiet.peakKiB / 1024.0, "MiB");
    }
    keys.note("The script runs `yes` (lines of 62 bytes) without end; the key is pressed that "
              "long after the first line, the window taking in output all that time. The "
              "difference in time is what the flood costs the key; peak memory the same after "
              "10 s as after 500 ms means it stays flat. Median time and largest peak of " +
              std::to_string(endlessRuns) + " runs.");
    keys.print(out);
}

} // namespace bench
