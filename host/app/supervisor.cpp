#include "supervisor.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "exitstatus.h"
#include "printerror.h"
#include "processcontrol.h"
#include "processtable.h"
#include "shellcommand.h"

namespace boxhost {
namespace {

using Clock = std::chrono::steady_clock;

// While its main loop runs, the child times a step out itself and can say more about it.
constexpr std::chrono::milliseconds deadlineSlack{500};

// glib raises SIGTRAP for a fatal error.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

std::string signalName(int signal)
{
    const char *name = ::sigabbrev_np(signal);
    return name ? name : std::to_string(signal);
}

Result<Descriptor> openSignalFd()
{
    sigset_t signals;
    sigfillset(&signals);
    // These do not end a run.
    for (const int signal : {SIGPIPE, SIGWINCH, SIGURG, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU})
        sigdelset(&signals, signal);
    struct sigaction hangUp {};
    ::sigaction(SIGHUP, nullptr, &hangUp);
    if (hangUp.sa_handler == SIG_IGN) // nohup(1) ignores it.
        sigdelset(&signals, SIGHUP);
    ::sigprocmask(SIG_SETMASK, &signals, nullptr);
    // With SIGCHLD ignored, the kernel discards exit statuses. See wait(2).
    ::signal(SIGCHLD, SIG_DFL);
    ::signal(SIGPIPE, SIG_IGN);
    Descriptor fd(::signalfd(-1, &signals, SFD_CLOEXEC));
    if (!fd)
        return failedWithErrno("cannot watch signals");
    return fd;
}

// Handles the child's parent-death signal. With the supervisor gone, nobody else can kill the
// commands.
void onChildTerminated(int signal)
{
    ShellCommand::killAll();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool hasEvent(int fd, short events, int timeoutMs)
{
    pollfd watched{fd, events, 0};
    return ::poll(&watched, 1, timeoutMs) > 0;
}

} // namespace

Result<int> Supervisor::run(const std::function<int()> &childMain)
{
    // qemu-user refuses this. Orphans then go to init, out of our sight.
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0 && m_settings.killLeftovers)
        return failedWithErrno("--kill-leftovers: cannot become a subreaper");
    if (m_settings.killLeftovers)
        for (const ProcessEntry &process : descendants())
            m_inheritedProcesses.insert(process.pid);
    if (m_settings.usesTerminal) {
        m_terminal.emplace();
        // The child stays in our new group, which gets the terminal. So Ctrl-C reaches us too,
        // even if the plugin blocks every signal, but not the make or script that started us.
        ::setpgid(0, 0);
    }
    m_signals = TRY(openSignalFd());
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return failedWithErrno("cannot make a socket");
    m_notices.reset(ends[0]);
    Descriptor childEnd(ends[1]);

    const int supervisorPid = ::getpid();
    m_child = ::fork();
    if (m_child < 0)
        return failedWithErrno("cannot fork");
    if (m_child == 0) {
        m_signals.reset();
        m_notices.reset();
        sendNoticesTo(std::move(childEnd));
        prepareChild(supervisorPid);
        const int status = childMain();
        notifySupervisor(Notice::Kind::exiting, status);
        std::exit(status);
    }
    childEnd.reset();

    const std::optional<Outcome> earlyEnd = watchChild();
    const bool killed = stopChild();
    const Outcome ending = chooseOutcome(earlyEnd, killed);
    if (m_terminal)
        m_terminal->restore(m_terminalReset);
    if (m_settings.killLeftovers)
        killLeftovers();
    else
        killCommands();
    // The message comes last, and a signal may interrupt it, because a stalled stderr blocks.
    while (hasEvent(m_signals.get(), POLLIN, 0))
        handleSignal();
    unblockSignals();
    if (!ending.message.empty())
        printError(ending.message);
    return ending.exitStatus;
}

void Supervisor::prepareChild(int supervisorPid) const
{
    // Without a screen the child leaves our session, so a signal to the whole job reaches only
    // us, and job control stays away from the scripts.
    if (!m_terminal)
        ::setsid();
    resetSignalActions();
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGTERM, onChildTerminated);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != supervisorPid) // It died before the prctl().
        ::_exit(exitBySignal + SIGTERM);
    unblockSignals();
    if (m_terminal)
        m_terminal->moveToForeground();
}

std::optional<Supervisor::Outcome> Supervisor::watchChild()
{
    while (!m_childStatus) {
        int timeoutMs = -1;
        if (m_deadline) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - Clock::now());
            timeoutMs = std::max(0, static_cast<int>(left.count()));
        }
        pollfd watched[] = {{m_signals.get(), POLLIN, 0}, {m_notices.get(), POLLIN, 0}};
        if (::poll(watched, 2, timeoutMs) == 0)
            return Outcome{exitIncomplete, m_deadlineMessage};
        if (watched[1].revents)
            readNotice();
        if (watched[0].revents)
            if (auto ending = handleSignal())
                return ending;
    }
    return std::nullopt;
}

std::optional<Supervisor::Outcome> Supervisor::handleSignal()
{
    signalfd_siginfo info{};
    if (::read(m_signals.get(), &info, sizeof info) != sizeof info)
        return std::nullopt;
    const int signal = static_cast<int>(info.ssi_signo);
    if (signal != SIGCHLD)
        return Outcome{exitBySignal + signal, describeSignal(signal)};
    reapChildren();
    return std::nullopt;
}

void Supervisor::readNotice()
{
    std::optional<Notice> got = receiveNotice(m_notices.get());
    if (!got) {
        m_notices.reset();
        return;
    }
    switch (got->kind) {
    case Notice::Kind::deadline:
        m_deadline.reset();
        if (got->number > 0)
            m_deadline = Clock::now() + std::chrono::milliseconds(got->number) + deadlineSlack;
        m_deadlineMessage = got->text;
        break;
    case Notice::Kind::commandStarted: {
        m_commandGroups.insert(got->number);
        // We hold a script's pipe until its last writer is gone. If the pipe closed with the
        // child, the script would die of SIGPIPE before its TERM trap had run.
        const auto hungUp = [](const Descriptor &pipe) { return hasEvent(pipe.get(), 0, 0); };
        m_outputPipes.erase(std::remove_if(m_outputPipes.begin(), m_outputPipes.end(), hungUp),
                            m_outputPipes.end());
        if (got->fd)
            m_outputPipes.push_back(std::move(got->fd));
        break;
    }
    case Notice::Kind::commandFinished:
        m_commandGroups.erase(got->number);
        break;
    case Notice::Kind::pluginRunning:
        m_pluginRunning = got->number != 0;
        break;
    case Notice::Kind::activity:
        m_activity = got->text;
        break;
    case Notice::Kind::uncaughtException:
        m_uncaughtException = got->text;
        break;
    case Notice::Kind::terminalReset:
        m_terminalReset = got->text;
        break;
    case Notice::Kind::exiting:
        m_announcedExit = got->number;
        break;
    }
}

bool Supervisor::reapChildren()
{
    bool reaped = false;
    int status = 0;
    for (int pid = 0; (pid = ::waitpid(-1, &status, WNOHANG)) > 0; reaped = true)
        if (pid == m_child && !m_childStatus)
            m_childStatus = status;
    return reaped;
}

bool Supervisor::stopChild()
{
    const bool killed = !m_childStatus;
    if (killed) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, &m_childStatus.emplace(), 0);
    }
    // A command between fork() and exec() still holds the socket, so end-of-file means that we
    // know every command. The timeout is for a plugin that forks without exec().
    while (m_notices && hasEvent(m_notices.get(), POLLIN, 1000))
        readNotice();
    return killed;
}

// A child that announced its exit has printed its own line, so ours would be a second one.
Supervisor::Outcome Supervisor::chooseOutcome(const std::optional<Outcome> &earlyEnd,
                                              bool killed) const
{
    const bool exitedAsAnnounced =
        WIFEXITED(*m_childStatus) && WEXITSTATUS(*m_childStatus) == m_announcedExit.value_or(-1);
    if (m_announcedExit && (killed || exitedAsAnnounced))
        return {*m_announcedExit, ""};
    return earlyEnd.value_or(childOutcome());
}

Supervisor::Outcome Supervisor::childOutcome() const
{
    if (WIFEXITED(*m_childStatus))
        return {exitPluginFailed, describeExit(WEXITSTATUS(*m_childStatus))};
    const int signal = WTERMSIG(*m_childStatus);
    if (std::count(std::begin(crashSignals), std::end(crashSignals), signal))
        return {exitBySignal + signal, describeCrash(signal)};
    return {exitBySignal + signal, describeSignal(signal)};
}

// Only an exit that the child did not announce gets here: exit() in the plugin, or in a library.
std::string Supervisor::describeExit(int status) const
{
    const std::string code = std::to_string(status);
    if (m_pluginRunning && m_activity.empty())
        return "the plugin ended the process with exit status " + code +
               " instead of returning from plugin_exec";
    return "ended by an unexpected exit with status " + code +
           (m_activity.empty() ? "" : " while " + m_activity);
}

std::string Supervisor::describeSignal(int signal) const
{
    if (m_terminal && signal == SIGINT)
        return "ended by Ctrl-C";
    if (m_terminal && signal == SIGHUP)
        return "ended: the terminal hung up";
    return "ended by SIG" + signalName(signal);
}

std::string Supervisor::describeCrash(int signal) const
{
    std::string text = signal == SIGTRAP ? "stopped at a fatal error of a library" : "crashed";
    if (m_uncaughtException)
        text = "stopped at an error it could not handle: " + *m_uncaughtException;
    else if (m_pluginRunning && m_activity.empty())
        text = "the plugin " + text;
    if (!m_activity.empty())
        text += " while " + m_activity;
    return text + " (signal " + signalName(signal) + ")";
}

// With the child gone, a script's TERM trap could block on a full pipe.
void Supervisor::discardOutput() const
{
    char discarded[64 * 1024];
    for (const Descriptor &pipe : m_outputPipes)
        if (hasEvent(pipe.get(), POLLIN, 0))
            std::ignore = ::read(pipe.get(), discarded, sizeof discarded);
}

void Supervisor::killCommands()
{
    terminate(
        [this](int signal) {
            for (const int group : m_commandGroups)
                ::kill(-group, signal);
        },
        [this](auto waited) {
            reapChildren();
            discardOutput();
            return std::all_of(m_commandGroups.begin(), m_commandGroups.end(),
                               [waited](int group) { return groupGone(group, waited); });
        });
}

// Signals whole groups, which also reaches a process that is forked during the scan.
void Supervisor::killLeftovers()
{
    std::set<int> signalled; // The targets of kill(2).
    int signalForNewGroups = SIGTERM;
    const auto allGone = [&](auto) {
        discardOutput();
        bool gone = true;
        for (const ProcessEntry &process : descendants(m_inheritedProcesses)) {
            gone = false;
            // With a screen the child shares our group, so its own forks there are signalled
            // one by one. A negative target is a group. See kill(2).
            const int target = process.group == ::getpgrp() ? process.pid : -process.group;
            if (signalled.insert(target).second) {
                ::kill(target, signalForNewGroups);
                ::kill(target, SIGCONT);
            }
        }
        // The scan misses a daemon whose parent forks and exits meanwhile. We then have that
        // parent, or its ancestor, to reap.
        return !reapChildren() && gone;
    };
    if (pollUntil(allGone, gracePeriod))
        return;
    signalled.clear();
    signalForNewGroups = SIGKILL;
    pollUntil(allGone, killTimeout);
}

} // namespace boxhost
