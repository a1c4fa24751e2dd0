/*
 * Peeks at a child through its pidfd, turns what it sees into a wait status, and separately reaps
 * it, all without blocking.
 */
#include "childstatus.h"

#include <sys/wait.h>

#include <cstring>

#include "descriptor.h"

namespace boxhost {

bool unreaped(int pidfd, siginfo_t &info)
{
    std::memset(&info, 0, sizeof info);
    return retryInterrupted([&] {
               // WNOWAIT leaves a zombie in place, so its exit can be read again.
               return ::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info,
                               WEXITED | WNOHANG | WNOWAIT);
           }) == 0;
}

int waitStatus(const siginfo_t &info)
{
    switch (info.si_code) {
    case CLD_EXITED:
        // Exit code 3 becomes 0x300; a core dump on signal 11 becomes 0x8b.
        return (info.si_status & 0xff) << 8;
    case CLD_KILLED:
        return info.si_status & 0x7f;
    case CLD_DUMPED:
        return (info.si_status & 0x7f) | 0x80;
    default:
        return 0;
    }
}

void reapExited(int pidfd)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    retryInterrupted(
        [&] { return ::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG); });
}

} // namespace boxhost
