#include "shellcommand.h"

#include <glib.h>

#include <fcntl.h>
#include <sys/wait.h>

#include <array>
#include <atomic>

#include "notice.h"
#include "processcontrol.h"

namespace boxhost {
namespace {

// Is reported when the real status is lost, so that it does not read as success.
constexpr int unknownStatus = W_EXITCODE(255, 0);

// killAll() runs in a signal handler, so this table has a fixed size. 0 marks a free slot.
std::array<std::atomic<int>, 64> runningGroups;

void replaceRunningGroup(int from, int to)
{
    const auto slot = std::find(runningGroups.begin(), runningGroups.end(), from);
    if (slot != runningGroups.end())
        *slot = to;
}

void forgetGroup(int group)
{
    replaceRunningGroup(group, 0);
    notifySupervisor(Notice::Kind::commandFinished, group);
}

// Runs between fork() and exec(), so it must be async-signal-safe.
void prepareCommand(gpointer outputReader)
{
    // A session of its own also leads a group of its own, and has no controlling terminal. So a
    // command cannot write to the viewer's terminal through /dev/tty. See setsid(2).
    ::setsid();
    resetSignalActions();
    unblockSignals();
    // This is sent from here because the parent may be killed before it learns our pid.
    notifySupervisor(Notice::Kind::commandStarted, ::getpid(), {}, GPOINTER_TO_INT(outputReader));
}

class SigtermBlocker {
public:
    SigtermBlocker()
    {
        sigset_t sigterm;
        sigemptyset(&sigterm);
        sigaddset(&sigterm, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &sigterm, &m_before);
    }
    ~SigtermBlocker() { ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

private:
    sigset_t m_before;
};

void reapGroupMembers(int group)
{
    while (::waitpid(-group, nullptr, WNOHANG) > 0) {
    }
}

} // namespace

Result<std::unique_ptr<ShellCommand>> ShellCommand::start(const std::string &line,
                                                          const std::optional<Pipes> &redirect)
{
    const char *const argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    const Pipes fds = redirect.value_or(Pipes{-1, -1, -1});
    int flags = G_SPAWN_DO_NOT_REAP_CHILD;
    if (!redirect)
        flags |= G_SPAWN_CHILD_INHERITS_STDIN | G_SPAWN_LEAVE_DESCRIPTORS_OPEN;
    // The SIGTERM handler calls killAll(), which must not run before the group is listed.
    const SigtermBlocker blocker;
    GPid pid = 0;
    GError *error = nullptr;
    if (!g_spawn_async_with_pipes_and_fds(nullptr, argv, nullptr, static_cast<GSpawnFlags>(flags),
                                          prepareCommand, GINT_TO_POINTER(fds.outputReader),
                                          fds.input, fds.output, fds.output, nullptr, nullptr, 0,
                                          &pid, nullptr, nullptr, nullptr, &error)) {
        const std::string reason = error->message;
        g_error_free(error);
        return failed(reason);
    }
    replaceRunningGroup(0, pid);
    return std::unique_ptr<ShellCommand>(new ShellCommand(pid));
}

bool ShellCommand::reapShell(int waitOptions)
{
    if (m_status)
        return true;
    int status = 0;
    const int reaped = retryInterrupted([&] { return ::waitpid(m_pid, &status, waitOptions); });
    if (reaped != 0)
        m_status = reaped == m_pid ? status : unknownStatus;
    return m_status.has_value();
}

int ShellCommand::wait()
{
    if (!m_status) {
        reapShell(0);
        forgetGroup(m_pid);
    }
    return *m_status;
}

void ShellCommand::kill(int outputReader)
{
    if (m_status)
        return;
    if (!reapShell(WNOHANG)) {
        terminate(
            [&](int signal) {
                ::kill(-m_pid, signal);
                // Nobody reads while we wait, and a TERM trap must not block on a full pipe.
                ::fcntl(outputReader, F_SETPIPE_SZ, 1024 * 1024);
            },
            [this](auto waited) {
                if (!reapShell(WNOHANG))
                    return false;
                reapGroupMembers(m_pid);
                return groupGone(m_pid, waited);
            });
    }
    forgetGroup(m_pid);
}

void ShellCommand::killAll()
{
    const auto signalAll = [](int signal) {
        bool delivered = false;
        for (const int group : runningGroups) {
            if (group == 0)
                continue;
            reapGroupMembers(group);
            delivered |= ::kill(-group, signal) == 0;
        }
        return delivered;
    };
    terminate(signalAll, [&](auto) { return !signalAll(0); });
}

} // namespace boxhost
