// What the bench measures. Every scenario drives boxhost from outside, through its command line,
// so it works on any build tree.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "childprocess.h"

namespace bench {

struct setup {
    std::string buildTree;
    std::string varDir; // A scratch directory that boxhost mounts on /var.
};

// The values of one run, by unit.
using sample = std::map<std::string, double>;
inline const std::string milliseconds = "ms";
inline const std::string peakMiB = "MiB";
inline const std::string wakeupsPerSecond = "/s";
inline const std::string cpuMsPerSecond = "ms/s";

struct scenario {
    std::string name;
    int runs;
    std::function<sample(const setup &)> run;
};

scenario startWindow(const std::string &plugin);
scenario printVersion();

enum class leftovers { stay, killADaemon };
// With killADaemon, the script leaves a daemon behind, and boxhost runs with --kill-leftovers.
scenario closeBeside(int idleProcesses, leftovers left = leftovers::stay);
scenario closeDuringFlood();

scenario flood(int mib);
scenario floodThroughCat(int mib);
// From starting boxhost until the script has written the whole flood into the pipe.
scenario floodToItsEnd(int mib, childProcess::output to);

scenario idleWindow();
scenario idleSleepLoop();

// separator stands between the sentences of the text: "\n" makes lines, " " one long line.
scenario paint(const std::string &plugin, int kib, const std::string &separator);

} // namespace bench
