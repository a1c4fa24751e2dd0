// What the bench measures. Every scenario drives boxhost from outside, through its command line,
// so it works on any build tree.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "childprocess.h"

namespace bench {

struct Setup {
    std::string buildTree;
    std::string varDir; // A scratch directory that boxhost mounts on /var.
};

// The values of one run, by unit.
using Sample = std::map<std::string, double>;
inline const std::string milliseconds = "ms";
inline const std::string peakMiB = "MiB";
inline const std::string wakeupsPerSecond = "/s";
inline const std::string cpuMsPerSecond = "ms/s";

struct Scenario {
    std::string name;
    int runs;
    std::function<Sample(const Setup &)> run;
};

Scenario startWindow(const std::string &plugin);
Scenario printVersion();

enum class Leftovers { stay, killADaemon };
// With killADaemon, the script leaves a daemon behind, and boxhost runs with --kill-leftovers.
Scenario closeBeside(int idleProcesses, Leftovers left = Leftovers::stay);
Scenario closeDuringFlood();

Scenario flood(int mib);
Scenario floodThroughCat(int mib);
// From starting boxhost until the script has written the whole flood into the pipe.
Scenario floodToItsEnd(int mib, ChildProcess::Output to);

Scenario idleWindow();
Scenario idleSleepLoop();

// separator stands between the sentences of the text: "\n" makes lines, " " one long line.
Scenario paint(const std::string &plugin, int kib, const std::string &separator);

} // namespace bench
