/*
 * Turns text from /proc into numbers: context switches and run time summed over a process's
 * threads, its peak memory, and a one-line description of the machine. The "name: value" files go
 * through one shared lookup that answers 0 for a missing file or field, so a caller cannot tell a
 * real 0 from a failed read.
 */
#include "procstats.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

// The number after "name:" in a /proc status file, or 0.
long long statusField(const std::string &path, const std::string &name)
{
    // A file that cannot be opened gives no lines and so 0. The conversion skips leading blanks
    // and stops at the unit: "VmHWM:   5120 kB" gives 5120.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stoll(line.substr(name.size() + 1));
    return 0;
}

} // namespace

schedSample sampleSched(int pid)
{
    schedSample sample;
    std::error_code ec;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code passed in, a missing task directory gives an empty loop instead of an
    // exception.
    for (const auto &task : std::filesystem::directory_iterator(tasks, ec)) {
        const std::string dir = task.path().string();
        sample.switches += statusField(dir + "/status", "voluntary_ctxt_switches") +
                           statusField(dir + "/status", "nonvoluntary_ctxt_switches");
        std::ifstream sched(dir + "/schedstat");
        long long ns = 0;
        // The first number is the time on the CPU in nanoseconds. A thread that has just ended
        // adds nothing here but still counts as a thread.
        if (sched >> ns)
            sample.runNs += ns;
        ++sample.threads;
    }
    return sample;
}

long peakKiB(int pid)
{
    return static_cast<long>(statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM"));
}

std::string machineLine()
{
    std::string model = "unknown CPU";
    std::ifstream cpus("/proc/cpuinfo");
    for (std::string line; std::getline(cpus, line);)
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the blank after it.
            model = line.substr(line.find(':') + 2);
            break;
        }
    const long memMiB = static_cast<long>(statusField("/proc/meminfo", "MemTotal") / 1024);
    utsname system{};
    uname(&system);
    std::ostringstream text;
    text << model << ", " << sysconf(_SC_NPROCESSORS_ONLN) << " cores online, " << memMiB
         << " MiB memory, " << system.sysname << " " << system.release << " " << system.machine;
    return text.str();
}

} // namespace bench
