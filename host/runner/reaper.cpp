#include "runner/reaper.h"

#include <glibmm/main.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "econsoleappcontainer.h"
#include "runner/pidfd.h"
#include "runner/processtable.h"

namespace boxhost {

namespace {

using clock = std::chrono::steady_clock;

// While members outlive their leader during the grace, how often to look whether they are gone.
constexpr int recheckMs = 20;

// Whether the child behind pidfd is still unreaped (running, or a zombie); its exit state, if
// any, lands in info. An unreaped leader keeps its pid, and with it the group id, from being
// reused, which is what makes signalling the group safe.
bool unreaped(int pidfd, siginfo_t &info)
{
    std::memset(&info, 0, sizeof info);
    int r;
    do
        r = ::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG | WNOWAIT);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

// The status waitpid() would have reported for the exit described by info.
int waitStatus(const siginfo_t &info)
{
    switch (info.si_code) {
    case CLD_EXITED:
        return (info.si_status & 0xff) << 8;
    case CLD_KILLED:
        return info.si_status & 0x7f;
    case CLD_DUMPED:
        return (info.si_status & 0x7f) | 0x80;
    default:
        return 0;
    }
}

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
    int pidfd = -1;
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
            ::pidfd_send_signal(pidfd, sig, nullptr, 0);
    }
};

reaper::reaper() = default;

reaper::~reaper()
{
    for (auto &entry : m_groups) {
        group &g = *entry.second;
        if (!g.killed)
            g.signal(SIGKILL);
        g.exitWatch.disconnect();
        g.graceTimer.disconnect();
        g.recheckTimer.disconnect();
        ::close(g.pidfd);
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
    const int pidfd = ::pidfd_open(pid, 0);
    if (pidfd < 0)
        return;
    if (!endGroup(pid, pidfd)) {
        // Exited already (then this reaps it), or not ours to reap at all.
        reapExited(pidfd);
        ::close(pidfd);
    }
}

void reaper::reapExited(int pidfd)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    while (::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG) < 0 &&
           errno == EINTR) {
    }
}

bool reaper::endGroup(int pid, int pidfd, const sigc::slot<void(int)> &onExit)
{
    siginfo_t info;
    // A leader that has exited by itself is not ended: what it left running in its group (a
    // daemon the script started on purpose) is left alone, as after a reported exit.
    if (pid <= 0 || pidfd < 0 || !unreaped(pidfd, info) || info.si_pid != 0)
        return false;
    auto g = std::make_unique<group>();
    g->pid = pid;
    g->pidfd = pidfd;
    g->onExit = onExit;
    {
        std::lock_guard<std::mutex> lock(m_liveLock);
        m_live[pid] = true;
    }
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
        pidfd, Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
    g->graceTimer = Glib::signal_timeout().connect(
        [this, id] {
            auto it = m_groups.find(id);
            if (it != m_groups.end()) {
                escalate(*it->second);
                if (it->second->exited)
                    settle(id);
            }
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

void reaper::leaderExited(unsigned id)
{
    auto it = m_groups.find(id);
    if (it == m_groups.end())
        return;
    group &g = *it->second;
    g.exitWatch.disconnect();
    siginfo_t info;
    if (!unreaped(g.pidfd, info)) {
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
    auto it = m_groups.find(id);
    if (it == m_groups.end())
        return;
    group &g = *it->second;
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
    auto it = m_groups.find(id);
    if (it == m_groups.end())
        return false;
    if (othersAlive(it->second->pid, it->second->pid))
        return true;
    done(id);
    return false;
}

void reaper::done(unsigned id)
{
    auto it = m_groups.find(id);
    if (it == m_groups.end())
        return;
    group &g = *it->second;
    g.exitWatch.disconnect();
    g.graceTimer.disconnect();
    g.recheckTimer.disconnect();
    groupGone(g.pid);
    reapExited(g.pidfd);
    ::close(g.pidfd);
    m_groups.erase(it);
}

std::vector<reaper::liveGroup> reaper::liveGroups() const
{
    std::lock_guard<std::mutex> lock(m_liveLock);
    std::vector<liveGroup> groups;
    for (const auto &entry : m_live)
        groups.push_back({entry.first, entry.second});
    return groups;
}

void reaper::groupRuns(int pgid)
{
    std::lock_guard<std::mutex> lock(m_liveLock);
    m_live.emplace(pgid, false);
}

void reaper::groupGone(int pgid)
{
    std::lock_guard<std::mutex> lock(m_liveLock);
    m_live.erase(pgid);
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
    for (unsigned id : fast) {
        auto it = m_groups.find(id);
        if (it == m_groups.end())
            continue;
        escalate(*it->second);
        if (it->second->exited)
            settle(id);
    }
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
    for (eConsoleAppContainer *container : containers()) {
        // kill() emits nothing itself, but stay safe should the registry change meanwhile.
        if (std::find(m_containers.begin(), m_containers.end(), container) != m_containers.end())
            container->kill();
    }
    finish(limitMs);
}

void reaper::enlist(eConsoleAppContainer *container)
{
    m_containers.push_back(container);
}

void reaper::delist(eConsoleAppContainer *container)
{
    m_containers.erase(std::remove(m_containers.begin(), m_containers.end(), container),
                       m_containers.end());
}

std::vector<eConsoleAppContainer *> liveContainers()
{
    return reaper::instance().containers();
}

} // namespace boxhost
