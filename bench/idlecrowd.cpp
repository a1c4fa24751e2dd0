#include "idlecrowd.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace bench {

IdleCrowd::IdleCrowd(int size)
{
    // Each process closes its copy of the write end, so end of file means that all have started.
    int started[2];
    if (::pipe(started) != 0)
        throw std::runtime_error("cannot create a pipe");
    for (int i = 0; i < size; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0)
            break;
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(started[1]);
            for (;;)
                ::pause();
        }
        m_pids.push_back(pid);
    }
    ::close(started[1]);
    char none = 0;
    const bool allStarted =
        ::read(started[0], &none, 1) == 0 && static_cast<int>(m_pids.size()) == size;
    ::close(started[0]);
    if (!allStarted) {
        killAll();
        throw std::runtime_error("cannot start the idle processes");
    }
}

void IdleCrowd::killAll()
{
    for (const pid_t pid : m_pids)
        ::kill(pid, SIGKILL);
    for (const pid_t pid : m_pids)
        ::waitpid(pid, nullptr, 0);
}

} // namespace bench
