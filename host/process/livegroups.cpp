/*
 * Maps process group ids to whether they are being ended, behind one mutex that every access
 * takes; readers get a copy and use it without holding the lock.
 */
#include "livegroups.h"

#include <map>
#include <mutex>

namespace boxhost {
namespace {

std::mutex &lock()
{
    static std::mutex theLock;
    return theLock;
}

std::map<int, bool> &groups() // pgid -> ending
{
    static std::map<int, bool> live;
    return live;
}

} // namespace

std::vector<liveGroup> liveGroups()
{
    std::lock_guard<std::mutex> held(lock());
    std::vector<liveGroup> list;
    for (const auto &entry : groups())
        list.push_back({entry.first, entry.second});
    return list;
}

void groupRuns(int pgid)
{
    std::lock_guard<std::mutex> held(lock());
    // emplace() leaves an existing entry alone, so a group already ending stays so.
    groups().emplace(pgid, false);
}

void groupEnding(int pgid)
{
    std::lock_guard<std::mutex> held(lock());
    // Also adds a group that groupRuns() never listed.
    groups()[pgid] = true;
}

void groupGone(int pgid)
{
    std::lock_guard<std::mutex> held(lock());
    groups().erase(pgid);
}

} // namespace boxhost
