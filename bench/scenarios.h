// What the bench measures. Every scenario drives boxhost from outside, through its command line,
// so it works on any build tree.
#pragma once

#include <functional>
#include <map>
#include <string>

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

scenario closeBeside(int idleProcesses);
scenario closeDuringFlood();

scenario flood(int mib);
scenario floodThroughCat(int mib);

scenario idleWindow();
scenario idleSleepLoop();

// separator stands between the sentences of the text: "\n" makes lines, " " one long line.
scenario paint(const std::string &plugin, int kib, const std::string &separator);

} // namespace bench
