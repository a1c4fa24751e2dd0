#include "reaper.h"

#include <glibmm/main.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <vector>

#include "childstatus.h"
#include "containerregistry.h"
#include "livegroups.h"
#include "pidfd.h"
#include "processtable.h"

namespace boxhost {

namespace {

using clock = std::chrono::steady_clock;

// While members outlive their leader during the grace, how often to look whether they are gone:
// often when they cannot be told, seldom when each one's exit is watched (a look then only finds
// members that joined meanwhile).
constexpr int recheckMs = 20;
constexpr int recheckWatchedMs = 200;

// Whether pid is a zombie child of this process that nobody else waits for: one the subreaper
// was handed (what a script left, a daemon), in a group other than this process's own (where
// system() runs its command and collects it itself), and no leader the runner holds.
bool orphanToCollect(const processEntry &process, int self, int ownGroup)
{
    if (process.alive() || process.parent != self || process.group == ownGroup)
        return false;
    for (const liveGroup &held : liveGroups())
        if (held.pgid == process.pid)
            return false;
    return true;
}

// Whether what this process's children leave behind is handed to this process (it is their
// subreaper) rather than to init. An emulator, or a kernel or sandbox that refuses it, answers
// neither the setting nor the question; then the answer is no.
bool orphansComeHere()
{
    int subreaper = 0;
    ::prctl(PR_GET_CHILD_SUBREAPER, &subreaper);
    return subreaper != 0;
}

// The processes other than leader, and not zombies, in group pgid, from a list of processes.
std::vector<int> membersAlive(const std::vector<processEntry> &processes, int pgid, int leader)
{
    std::vector<int> alive;
    for (const processEntry &process : processes)
        if (process.pid != leader && process.group == pgid && process.alive())
            alive.push_back(process.pid);
    return alive;
}

// The processes other than leader, and not zombies, still in group pgid, whose leader is an
// unreaped child of this process; nothing when they cannot be told. As the subreaper of what the
// leader's shell left, this process has every member among its descendants: only its own tree
// is read, and orphans that have ended are collected on the way, so that none waits as a zombie
// until the program exits. Without the subreaper, a member whose parent has exited belongs to
// init, out of this tree: then every process is read instead.
std::optional<std::vector<int>> othersAlive(int pgid, int leader)
{
    if (!orphansComeHere()) {
        bool readable = false;
        const std::vector<processEntry> table = processTable(&readable);
        if (!readable)
            return std::nullopt;
        return membersAlive(table, pgid, leader);
    }
    const auto tree = descendants();
    if (!tree)
        return std::nullopt;
    const int self = static_cast<int>(::getpid());
    const int ownGroup = static_cast<int>(::getpgrp());
    for (const processEntry &process : *tree)
        if (process.pid != leader && orphanToCollect(process, self, ownGroup))
            retryInterrupted([&] {
                siginfo_t info{};
                return ::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG);
            });
    return membersAlive(*tree, pgid, leader);
}

} // namespace

struct reaper::group {
    int pid = -1;
    descriptor pidfd;
    bool exited = false; // the leader has exited and waits, unreaped, for done()
    bool killed = false; // SIGKILL has gone out
    clock::time_point killAt;
    sigc::connection exitWatch;
    sigc::connection graceTimer;
    sigc::connection recheckTimer;
    sigc::slot<void(int)> onExit;
    // The members outliving the leader, each watched through a pidfd of its own for its exit.
    std::map<int, descriptor> memberFds;
    std::vector<sigc::connection> memberWatches;

    // Only while the leader is unreaped: its pid still names this group and nothing else.
    void signal(int sig) const
    {
        ::kill(-pid, sig);
        // A leader that left its group is still ours to end.
        if (::getpgid(pid) != pid)
            ::pidfd_send_signal(pidfd.get(), sig, nullptr, 0);
    }

    void stopWatching()
    {
        exitWatch.disconnect();
        graceTimer.disconnect();
        recheckTimer.disconnect();
        for (sigc::connection &watch : memberWatches)
            watch.disconnect();
    }
};

reaper::reaper() = default;

reaper::~reaper()
{
    for (auto &entry : m_groups) {
        group &g = *entry.second;
        if (!g.killed)
            g.signal(SIGKILL);
        g.stopWatching();
    }
}

reaper &reaper::instance()
{
    static reaper theReaper;
    return theReaper;
}

void reaper::adopt(int pid)
{
    // Only the leader of a group of its own, and none a container holds: what a script left
    // behind is a child of ours too, but its container decides its end.
    if (pid <= 0 || ::getpgid(pid) != pid)
        return;
    for (const liveGroup &held : liveGroups())
        if (held.pgid == pid)
            return;
    descriptor pidfd(::pidfd_open(pid, 0));
    if (pidfd && !endGroup(pid, pidfd))
        // Exited already (then this reaps it), or not ours to reap at all.
        reapExited(pidfd.get());
}

void reaper::endRest(int pid, descriptor &pidfd)
{
    siginfo_t info;
    if (pid > 0 && pidfd && unreaped(pidfd.get(), info) && info.si_pid == 0 && endGroup(pid, pidfd))
        return; // still running after all: the whole group is ended
    if (pid <= 0 || !pidfd || !unreaped(pidfd.get(), info)) {
        // Reaped already: the group id is no longer ours to signal.
        groupGone(pid);
        pidfd.reset();
        return;
    }
    if (const auto others = othersAlive(pid, pid); others && others->empty()) {
        groupGone(pid);
        reapExited(pidfd.get());
        pidfd.reset();
        return;
    }
    const unsigned id = begin(pid, pidfd, {});
    find(id)->exited = true;
    settle(id);
}

bool reaper::endGroup(int pid, descriptor &pidfd, const sigc::slot<void(int)> &onExit)
{
    siginfo_t info;
    // A leader that has exited is not ended here: its exit is reported as it came, and what it
    // left in its group is ended by endRest() when its owner goes.
    if (pid <= 0 || !pidfd || !unreaped(pidfd.get(), info) || info.si_pid != 0)
        return false;
    const unsigned id = begin(pid, pidfd, onExit);
    group &g = *find(id);
    // A pidfd turns readable when its process exits; an exited leader is reported from the loop
    // too, never from inside the caller.
    g.exitWatch = Glib::signal_io().connect(
        [this, id](Glib::IOCondition) {
            leaderExited(id);
            return false;
        },
        g.pidfd.get(), Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
    return true;
}

unsigned reaper::begin(int pid, descriptor &pidfd, const sigc::slot<void(int)> &onExit)
{
    auto g = std::make_unique<group>();
    g->pid = pid;
    g->pidfd = std::move(pidfd);
    g->onExit = onExit;
    groupEnding(pid);
    g->signal(SIGTERM);
    g->killAt = clock::now() + std::chrono::milliseconds(graceMs);

    const unsigned id = m_nextId++;
    g->graceTimer = Glib::signal_timeout().connect(
        [this, id] {
            graceOver(id);
            return false;
        },
        graceMs);
    m_groups.emplace(id, std::move(g));
    return id;
}

void reaper::escalate(group &g)
{
    if (g.killed)
        return;
    g.killed = true;
    g.signal(SIGKILL);
    g.graceTimer.disconnect();
}

void reaper::graceOver(unsigned id)
{
    group *g = find(id);
    if (!g)
        return;
    escalate(*g);
    if (g->exited)
        settle(id);
}

void reaper::leaderExited(unsigned id)
{
    group *found = find(id);
    if (!found)
        return;
    group &g = *found;
    g.exitWatch.disconnect();
    siginfo_t info;
    if (!unreaped(g.pidfd.get(), info)) {
        // Someone else reaped it: the group id is no longer ours to signal.
        g.killed = true;
        done(id);
        return;
    }
    g.exited = true;
    const int status = waitStatus(info);
    const sigc::slot<void(int)> notify = g.onExit;
    settle(id);
    // Last, and on a copy: the receiver may delete its container or call back into the reaper.
    if (notify)
        notify(status);
}

void reaper::settle(unsigned id)
{
    if (recheck(id) && !find(id)->recheckTimer.connected())
        find(id)->recheckTimer = Glib::signal_timeout().connect(
            [this, id] { return recheck(id); },
            find(id)->memberFds.empty() ? recheckMs : recheckWatchedMs);
}

bool reaper::recheck(unsigned id)
{
    group *found = find(id);
    if (!found)
        return false;
    group &g = *found;
    const auto others = othersAlive(g.pid, g.pid);
    if (others && others->empty()) {
        done(id);
        return false;
    }
    // The rest of the group is still dying or still has its grace; the leader stays unreaped
    // meanwhile, which keeps the group id from being reused while SIGKILL may still be needed.
    // Each member's exit is heard of at once.
    for (int member : others ? *others : std::vector<int>()) {
        if (g.memberFds.count(member))
            continue;
        descriptor fd(::pidfd_open(member, 0));
        if (!fd)
            continue;
        g.memberWatches.push_back(Glib::signal_io().connect(
            [this, id](Glib::IOCondition) {
                recheck(id);
                return false;
            },
            fd.get(), Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP));
        g.memberFds.emplace(member, std::move(fd));
    }
    return true;
}

void reaper::done(unsigned id)
{
    group *g = find(id);
    if (!g)
        return;
    g->stopWatching();
    groupGone(g->pid);
    reapExited(g->pidfd.get());
    m_groups.erase(id);
}

reaper::group *reaper::find(unsigned id)
{
    const auto it = m_groups.find(id);
    return it == m_groups.end() ? nullptr : it->second.get();
}

bool reaper::busy() const
{
    return !m_groups.empty();
}

void reaper::finish(int limitMs)
{
    limitMs = std::max(limitMs, 0);
    const auto deadline = clock::now() + std::chrono::milliseconds(limitMs);
    std::vector<unsigned> fast;
    for (const auto &entry : m_groups)
        if (entry.second->killAt >= deadline)
            fast.push_back(entry.first);
    for (unsigned id : fast)
        graceOver(id);
    if (!busy() || limitMs == 0)
        return;

    bool expired = false;
    auto limit = Glib::signal_timeout().connect(
        [&expired] {
            expired = true;
            return false;
        },
        static_cast<unsigned>(limitMs));
    auto context = Glib::MainContext::get_default();
    while (busy() && !expired)
        context->iteration(true);
    limit.disconnect();
}

void reaper::endAll(int limitMs)
{
    killAllContainers();
    finish(limitMs);
}

} // namespace boxhost
