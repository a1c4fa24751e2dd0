/*
 * Times a child on the steady clock from just before its spawn. With a piped output, firstLine()
 * comes before wait(), since a child that fills an unread pipe would block and not exit. Both
 * forms of wait() end in the same collection, which sets m_collected and so keeps the destructor
 * from killing a pid no longer owned.
 */
#include "childrun.h"

#include <glibmm/spawn.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>

namespace bench {

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

childRun::childRun(const std::vector<std::string> &argv, bool lineOut)
{
    // Without DO_NOT_REAP_CHILD, GLib would put a process in between and waitpid() here would have
    // no child to collect.
    auto flags = Glib::SpawnFlags::DO_NOT_REAP_CHILD | Glib::SpawnFlags::CHILD_INHERITS_STDIN;
    if (!lineOut)
        flags |= Glib::SpawnFlags::STDOUT_TO_DEV_NULL;
    // Read before the spawn, so the cost of starting the process counts in the times.
    m_startedAt = now();
    try {
        Glib::Pid pid = 0;
        Glib::spawn_async_with_pipes("", argv, flags, Glib::SlotSpawnChildSetup(), &pid, nullptr,
                                     lineOut ? &m_out : nullptr, nullptr);
        m_pid = pid;
    } catch (const Glib::Error &error) {
        throw std::runtime_error("cannot start " + argv.front() + ": " + error.what());
    }
}

childRun::~childRun()
{
    if (m_out >= 0)
        ::close(m_out);
    if (!m_collected && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

double childRun::firstLine()
{
    char buffer[4096];
    double at = -1;
    while (m_out >= 0) {
        const ssize_t got = ::read(m_out, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bool feed = false;
        for (ssize_t i = 0; i < got && !feed; ++i)
            feed = buffer[i] == '\n';
        // Only the first line feed sets the time; later reads just drain the pipe.
        if (feed && at < 0)
            at = now() - m_startedAt;
    }
    if (m_out >= 0)
        ::close(m_out);
    // Marks the pipe as closed, so the destructor does not close the descriptor again.
    m_out = -1;
    return at;
}

childRun::ended childRun::wait()
{
    ended result;
    int status = 0;
    pid_t r;
    do
        r = ::waitpid(m_pid, &status, 0);
    while (r < 0 && errno == EINTR);
    m_collected = true;
    result.seconds = now() - m_startedAt;
    if (r == m_pid)
        result.status = status;
    return result;
}

childRun::ended childRun::wait(double boundSeconds)
{
    // A descriptor that becomes readable when the child exits: the wait is bounded without
    // collecting the child early or polling for it.
    const int exited = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    if (exited < 0)
        throw std::runtime_error("cannot watch process " + std::to_string(m_pid));
    const double until = now() + boundSeconds;
    bool over = false;
    for (double left = boundSeconds; !over && left > 0; left = until - now()) {
        pollfd watched{exited, POLLIN, 0};
        // The added millisecond rounds up: 0.0004 s left waits 1 ms instead of spinning with 0. An
        // interrupted poll returns -1 and goes round again with the time that remains.
        over = ::poll(&watched, 1, static_cast<int>(left * 1000) + 1) > 0;
    }
    ::close(exited);
    if (over)
        return wait();
    ::kill(m_pid, SIGKILL);
    wait();
    throw std::runtime_error("a run did not end within " + std::to_string(int(boundSeconds)) +
                             " s and was killed");
}

} // namespace bench
