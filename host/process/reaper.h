// reaper: ends the process groups of children that must not outlive their owner (a killed or
// deleted eConsoleAppContainer, what is left of the group of one whose child has exited, or a
// child handed over by the program) and collects their leaders.
// It owns each leader's pidfd and reaps the leader last, so that the group id cannot be reused
// while it may still be signalled. What is left of a group is found among this process's own
// descendants, as the subreaper of what the group's shell leaves; where the subreaper cannot be
// had (an emulator, a kernel or sandbox that refuses it), what is left belongs to init, and is
// looked for among every process instead, silently: the group is signalled as a whole either
// way, and only where its members are looked for differs.
#pragma once

#include <sigc++/functors/slot.h>

#include <map>
#include <memory>

#include "descriptor.h"
#include "hostapi.h"

namespace boxhost {

class E_HOST_API reaper {
public:
    // How long a group has between SIGTERM and SIGKILL.
    static constexpr int graceMs = 1000;

    // The one reaper of the process; lives until the program exits.
    static reaper &instance();
    // Sends SIGKILL to the groups still being ended, so that none outlives the program.
    ~reaper();
    reaper(const reaper &) = delete;
    reaper &operator=(const reaper &) = delete;

    // Takes over pid, a child of this process that leads its own group and that no child watch
    // observes any more: TERM to the group, grace, KILL, reap. A child that has exited already
    // is only reaped; a pid that is no child of ours, leads no group, or is a container's, is
    // ignored (nothing is signalled).
    void adopt(int pid);
    // True while groups (adopted, or from killed and deleted containers) are still being ended.
    bool busy() const;
    // Runs the default main context until every adopted group is gone and its leader reaped, for
    // at most limitMs; a group whose grace would outlast limitMs gets SIGKILL at once.
    void finish(int limitMs);
    // Kills the child of every live container, then finish(limitMs).
    void endAll(int limitMs);

    // For eConsoleAppContainer: ends the group of pid, taking pidfd over, as adopt() does;
    // onExit gets the leader's wait status once the leader has exited. Returns false, signalling
    // nothing and leaving pidfd to the caller, when the leader is no longer running.
    bool endGroup(int pid, descriptor &pidfd, const sigc::slot<void(int)> &onExit = {});
    // For eConsoleAppContainer: the leader pid has exited and is still unreaped behind pidfd,
    // which this takes over. What is left of its group gets TERM, grace, KILL; the leader is
    // reaped once the group is gone (at once when nothing is left of it).
    void endRest(int pid, descriptor &pidfd);

private:
    struct group;

    reaper();
    // A group being ended from now on (TERM sent, the grace running); returns its id.
    unsigned begin(int pid, descriptor &pidfd, const sigc::slot<void(int)> &onExit);
    void escalate(group &g);
    void graceOver(unsigned id);
    void leaderExited(unsigned id);
    void settle(unsigned id);
    bool recheck(unsigned id);
    void done(unsigned id);
    // The group of id, or nullptr once it is done.
    group *find(unsigned id);

    unsigned m_nextId = 1;
    std::map<unsigned, std::unique_ptr<group>> m_groups;
};

} // namespace boxhost
