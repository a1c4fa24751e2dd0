#include "processsweep.h"

#include "processtable.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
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

const processEntry *find(const std::vector<processEntry> &table, int pid)
{
    for (const processEntry &process : table)
        if (process.pid == pid)
            return &process;
    return nullptr;
}

struct targets {
    std::set<int> groups;
    std::set<int> processes;
    bool empty() const { return groups.empty() && processes.empty(); }
};

// What is still to be ended now. remembered keeps the processes found before: one whose parent
// died of the TERM has left our tree, but is still ours to end.
targets stillThere(const std::vector<liveGroup> &groups, std::set<int> &remembered)
{
    const auto table = processTable();
    const int self = ::getpid();
    const int ownGroup = ::getpgrp();
    targets found;
    for (const liveGroup &group : groups) {
        const processEntry *leader = find(table, group.pgid);
        const bool leaderRuns = leader && leader->alive() && leader->parent == self;
        if (!group.ending && !leaderRuns)
            continue;
        for (const processEntry &process : table)
            if (process.group == group.pgid && process.alive()) {
                found.groups.insert(group.pgid);
                break;
            }
    }
    // Below us in our own group: grow the set from our children down.
    std::set<int> below = {self};
    for (bool grew = true; grew;) {
        grew = false;
        for (const processEntry &process : table)
            if (below.count(process.parent) && !below.count(process.pid)) {
                below.insert(process.pid);
                grew = true;
            }
    }
    for (const processEntry &process : table) {
        if (process.pid == self || !process.alive() || process.group != ownGroup)
            continue;
        if (below.count(process.pid) || remembered.count(process.pid))
            found.processes.insert(process.pid);
    }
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

void sweepProcesses(const std::vector<liveGroup> &groups, int graceMs)
{
    std::set<int> remembered;
    if (!endWithin(groups, remembered, SIGTERM, graceMs))
        endWithin(groups, remembered, SIGKILL, killTakesMs);
}

} // namespace boxhost
