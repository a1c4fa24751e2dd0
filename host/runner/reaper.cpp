#include "reaper.h"

#include <glibmm/main.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <vector>

#include "childstatus.h"
#include "containerregistry.h"
#include "livegroups.h"
#include "pidfd.h"
#include "processtable.h"

namespace boxhost {

namespace {

using clock = std::chrono::steady_clock;

// While members outlive their leader during the grace, how often to look whether they are gone.
constexpr int recheckMs = 20;

// Whether a process other than leader, and not a zombie, is still in group pgid. When /proc
// cannot be read the answer is yes, so that the group gets its SIGKILL at the end of the grace.
bool othersAlive(int pgid, int leader)
{
    bool readable = false;
    for (const processEntry &process : processTable(&readable))
        if (process.pid != leader && process.group == pgid && process.alive())
            return true;
    return !readable;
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
    if (pid <= 0)
        return;
    descriptor pidfd(::pidfd_open(pid, 0));
    if (pidfd && !endGroup(pid, pidfd))
        // Exited already (then this reaps it), or not ours to reap at all.
        reapExited(pidfd.get());
}

bool reaper::endGroup(int pid, descriptor &pidfd, const sigc::slot<void(int)> &onExit)
{
    siginfo_t info;
    // A leader that has exited by itself is not ended: what it left running in its group (a
    // daemon the script started on purpose) is left alone, as after a reported exit.
    if (pid <= 0 || !pidfd || !unreaped(pidfd.get(), info) || info.si_pid != 0)
        return false;
    auto g = std::make_unique<group>();
    g->pid = pid;
    g->pidfd = std::move(pidfd);
    g->onExit = onExit;
    groupEnding(pid);
    g->signal(SIGTERM);
    g->killAt = clock::now() + std::chrono::milliseconds(graceMs);

    const unsigned id = m_nextId++;
    // A pidfd turns readable when its process exits; an exited leader is reported from the loop
    // too, never from inside the caller.
    g->exitWatch = Glib::signal_io().connect(
        [this, id](Glib::IOCondition) {
            leaderExited(id);
            return false;
        },
        g->pidfd.get(), Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
    g->graceTimer = Glib::signal_timeout().connect(
        [this, id] {
            graceOver(id);
            return false;
        },
        graceMs);
    m_groups.emplace(id, std::move(g));
    return true;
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
    group *found = find(id);
    if (!found)
        return;
    group &g = *found;
    if (!othersAlive(g.pid, g.pid)) {
        done(id);
        return;
    }
    // The rest of the group is still dying or still has its grace; the leader stays unreaped
    // meanwhile, which keeps the group id from being reused while SIGKILL may still be needed.
    if (!g.recheckTimer.connected())
        g.recheckTimer =
            Glib::signal_timeout().connect([this, id] { return recheck(id); }, recheckMs);
}

bool reaper::recheck(unsigned id)
{
    group *g = find(id);
    if (!g)
        return false;
    if (othersAlive(g->pid, g->pid))
        return true;
    done(id);
    return false;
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
