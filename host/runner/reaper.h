// reaper: ends the process groups of children that must not outlive their owner (a killed or
// deleted eConsoleAppContainer, or a child handed over by the program) and collects their leaders.
// It owns each leader's pidfd and reaps the leader last, so that the group id cannot be reused
// while it may still be signalled; it also keeps the registry of live containers.
#pragma once

#include <sigc++/functors/slot.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "hostapi.h"

class eConsoleAppContainer;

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
    // is only reaped; a pid that is no child of ours is ignored (nothing is signalled).
    void adopt(int pid);
    // True while groups (adopted, or from killed and deleted containers) are still being ended.
    bool busy() const;
    // Runs the default main context until every adopted group is gone and its leader reaped, for
    // at most limitMs; a group whose grace would outlast limitMs gets SIGKILL at once.
    void finish(int limitMs);
    // Kills the child of every live container, then finish(limitMs).
    void endAll(int limitMs);

    // For eConsoleAppContainer: ends the group of pid, whose pidfd it takes over, as adopt()
    // does; onExit gets the leader's wait status once the leader has exited. Returns false,
    // signalling nothing and leaving pidfd to the caller, when the leader is no longer running.
    bool endGroup(int pid, int pidfd, const sigc::slot<void(int)> &onExit = {});
    // Reaps the child behind pidfd if it is an exited child of this process; never waits.
    static void reapExited(int pidfd);
    // For eConsoleAppContainer: a container comes into being or goes away.
    void enlist(eConsoleAppContainer *container);
    void delist(eConsoleAppContainer *container);
    // The containers that exist now, oldest first.
    std::vector<eConsoleAppContainer *> containers() const { return m_containers; }

    // The process groups that must not outlive the program, as far as this thread knows: those
    // led by a container's child that still runs, and those being ended. Safe to call from any
    // thread, for a program that has to end them while its main loop cannot run.
    struct liveGroup {
        int pgid;
        bool ending; // being ended: signalled even when its leader has exited
    };
    std::vector<liveGroup> liveGroups() const;
    // For eConsoleAppContainer: the group of a child that runs, or no longer (its exit reported).
    void groupRuns(int pgid);
    void groupGone(int pgid);

private:
    struct group;

    reaper();
    void escalate(group &g);
    void leaderExited(unsigned id);
    void settle(unsigned id);
    bool recheck(unsigned id);
    void done(unsigned id);

    unsigned m_nextId = 1;
    std::map<unsigned, std::unique_ptr<group>> m_groups;
    std::vector<eConsoleAppContainer *> m_containers;
    mutable std::mutex m_liveLock;
    std::map<int, bool> m_live; // pgid -> ending
};

// The containers that exist now (started or not), oldest first.
E_HOST_API std::vector<eConsoleAppContainer *> liveContainers();

} // namespace boxhost
