/*
 * Answers from the host's process entries and keeps no state of its own, so a result describes
 * only the moment of reading.
 */
#include "processes.h"

#include "processtable.h"

namespace testsupport {

std::vector<int> processIds()
{
    std::vector<int> pids;
    for (const boxhost::ProcessEntry &process : boxhost::processTable())
        pids.push_back(process.pid);
    return pids;
}

bool processRuns(int pid)
{
    const auto process = boxhost::readProcess(pid);
    // A pid without an entry answers false, just as an exited one does.
    return process && process->alive();
}

std::vector<int> runningInGroup(int pgid)
{
    std::vector<int> members;
    for (const boxhost::ProcessEntry &process : boxhost::processTable())
        if (process.group == pgid && process.alive())
            members.push_back(process.pid);
    return members;
}

} // namespace testsupport
