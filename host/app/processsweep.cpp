#include "processsweep.h"

#include "processtable.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace boxhost {
namespace {

using clock = std::chrono::steady_clock;

// How often to look whether what was signalled is gone.
constexpr int lookAgainMs = 20;
// How long SIGKILL may take to show.
constexpr int killTakesMs = 1000;

struct targets {
    std::set<int> groups;
    std::set<int> processes;
    bool empty() const { return groups.empty() && processes.empty(); }
};

// What is still to be ended now. remembered keeps the processes found before: one whose parent
// died of the TERM is handed to boxhost, but is still to be ended.
targets stillThere(const std::vector<liveGroup> &groups, std::set<int> &remembered)
{
    const auto tree = descendants();
    const std::vector<processEntry> table = tree ? *tree : processTable();
    const int self = ::getpid();
    const int ownGroup = ::getpgrp();
    std::set<int> held; // group leaders still unreaped: their ids are ours to signal
    for (const processEntry &process : table)
        if (process.parent == self)
            held.insert(process.pid);
    targets found;
    for (const liveGroup &group : groups) {
        if (!held.count(group.pgid))
            continue;
        for (const processEntry &process : table)
            if (process.group == group.pgid && process.alive()) {
                found.groups.insert(group.pgid);
                break;
            }
    }
    // The command the main thread's system() runs, and what it started in boxhost's group.
    std::set<int> below;
    if (const int command = childWaitedFor())
        below.insert(command);
    for (bool grew = !below.empty(); grew;) {
        grew = false;
        for (const processEntry &process : table)
            if (below.count(process.parent) && !below.count(process.pid)) {
                below.insert(process.pid);
                grew = true;
            }
    }
    std::set<int> missing = remembered;
    for (const processEntry &process : table) {
        missing.erase(process.pid);
        if (!process.alive() || process.group != ownGroup)
            continue;
        if (below.count(process.pid) || remembered.count(process.pid))
            found.processes.insert(process.pid);
    }
    // Without a subreaper one whose parent died went to init, out of boxhost's tree.
    for (int pid : missing)
        if (const auto process = readProcess(pid);
            process && process->alive() && process->group == ownGroup)
            found.processes.insert(pid);
    remembered.insert(found.processes.begin(), found.processes.end());
    return found;
}

void signalAll(const targets &what, int sig)
{
    for (int group : what.groups)
        ::kill(-group, sig);
    for (int pid : what.processes)
        ::kill(pid, sig);
}

// Signals what is still there until it is gone or the time is up; true when it is gone.
bool endWithin(const std::vector<liveGroup> &groups, std::set<int> &remembered, int sig,
               int limitMs)
{
    const auto deadline = clock::now() + std::chrono::milliseconds(limitMs);
    for (bool first = true;; first = false) {
        const targets what = stillThere(groups, remembered);
        if (what.empty())
            return true;
        // TERM once (a second one could cut a script's own tidying short); KILL whatever appears.
        if (first || sig == SIGKILL)
            signalAll(what, sig);
        if (clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(lookAgainMs));
    }
}

} // namespace

// The kernel shows a thread's blocking call and its arguments to its own process.
int childWaitedFor()
{
    std::ifstream call("/proc/self/task/" + std::to_string(::getpid()) + "/syscall");
    long number = -1;
    std::string argument;
    if (!(call >> number >> argument) || number != SYS_wait4)
        return 0;
    // wait(), or waitpid() of any child or of a group, passes no one pid (-1 shows as all ones):
    // read without throwing, and give those no pid.
    const unsigned long long pid = std::strtoull(argument.c_str(), nullptr, 16);
    return pid > 0 && pid < (1ULL << 31) ? static_cast<int>(pid) : 0;
}

void sweepProcesses(const std::vector<liveGroup> &groups, int graceMs)
{
    std::set<int> remembered;
    if (!endWithin(groups, remembered, SIGTERM, graceMs))
        endWithin(groups, remembered, SIGKILL, killTakesMs);
}

} // namespace boxhost
