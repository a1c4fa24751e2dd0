#include "closebench.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "benchtable.h"
#include "childrun.h"
#include "processtable.h"

namespace bench {
namespace {

constexpr int rounds = 7;
constexpr int crowdSize = 2000;

// Processes that do nothing but wait, in one process group of their own, for as long as the
// object lives; they die with the benchmark should it be killed. Owns them.
class idleCrowd {
public:
    explicit idleCrowd(int size)
    {
        for (int i = 0; i < size; ++i) {
            const pid_t pid = ::fork();
            if (pid < 0) {
                end();
                throw std::runtime_error("cannot start the idle processes");
            }
            if (pid == 0) {
                // Async-signal-safe calls only: the benchmark has threads.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::setpgid(0, m_group);
                for (;;)
                    ::pause();
            }
            ::setpgid(pid, m_group == 0 ? pid : m_group);
            if (m_group == 0)
                m_group = pid;
            m_pids.push_back(pid);
        }
        // Measured only once they all wait: starting them is no part of what a close costs.
        const double until = now() + 30;
        for (pid_t pid : m_pids)
            while (!asleep(pid)) {
                if (now() > until) {
                    end();
                    throw std::runtime_error("the idle processes did not settle");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
    }
    ~idleCrowd() { end(); }
    idleCrowd(const idleCrowd &) = delete;
    idleCrowd &operator=(const idleCrowd &) = delete;

private:
    static bool asleep(pid_t pid)
    {
        const auto process = boxhost::readProcess(pid);
        return process && process->state == 'S';
    }

    void end()
    {
        // Each one is an unreaped child until collected below, so its pid is still its own.
        for (pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            ::waitpid(pid, nullptr, 0);
        m_pids.clear();
    }

    pid_t m_group = 0;
    std::vector<pid_t> m_pids;
};

// Seconds from boxhost's dump of the open window to its exit.
double dumpToExit(const std::vector<std::string> &argv)
{
    childRun run(argv, true);
    const double dumped = run.firstLine();
    const auto ended = run.wait();
    if (dumped < 0 || ended.status != 0)
        throw std::runtime_error("the close run printed no dump or failed");
    return ended.seconds - dumped;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void closeBench(const benchPaths &paths, std::ostream &out)
{
    struct scriptCase {
        const char *what;
        const char *body; // after the start line; says "started"
    };
    const scriptCase scripts[] = {
        {"script still running", "echo started\nwhile :; do sleep 1; done\n"},
        {"script ended, a job left in its group", "sleep 600 &\necho started\nexit 0\n"},
    };
    std::vector<std::vector<double>> none(std::size(scripts));
    std::vector<std::vector<double>> crowded(std::size(scripts));
    const auto runOnce = [&](std::size_t s) {
        writeScript(linkScript,
                    std::string("#!/bin/sh\n[ \"$1\" = start ] || exit 0\n") + scripts[s].body);
        return dumpToExit({paths.boxhost, "--timeout", "30", "--step", "wait-text started",
                           "--step", "dump", "--step", "press green",
                           paths.plugin("gprs_connect")});
    };
    // In turns: a round measures each script without the crowd, then with it.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t s = 0; s < std::size(scripts); ++s)
            none[s].push_back(runOnce(s));
        const idleCrowd crowd(crowdSize);
        for (std::size_t s = 0; s < std::size(scripts); ++s)
            crowded[s].push_back(runOnce(s));
    }

    benchTable table("Closing the connect window: from the last dump to the exit",
                     std::to_string(crowdSize) + " idle processes beside", "none beside");
    for (std::size_t s = 0; s < std::size(scripts); ++s)
        table.add(scripts[s].what, median(crowded[s]) * 1000, median(none[s]) * 1000, "ms", 2);
    table.note("From boxhost's dump of the open window to its exit, after the green key: the "
               "window goes, and with it the script's process group (TERM, then the group "
               "collected). The left column with " +
               std::to_string(crowdSize) +
               " processes of the benchmark's own waiting beside the run, the right with none. "
               "Median of " +
               std::to_string(rounds) + " rounds, each taking both columns in turns.");
    table.print(out);
}

} // namespace bench
