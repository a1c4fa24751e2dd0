#include "childrun.h"

#include <glibmm/spawn.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace bench {

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

childRun::childRun(const std::vector<std::string> &argv, bool lineOut)
{
    auto flags = Glib::SpawnFlags::DO_NOT_REAP_CHILD | Glib::SpawnFlags::CHILD_INHERITS_STDIN;
    if (!lineOut)
        flags |= Glib::SpawnFlags::STDOUT_TO_DEV_NULL;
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
        if (feed && at < 0)
            at = now() - m_startedAt;
    }
    if (m_out >= 0)
        ::close(m_out);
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

} // namespace bench
