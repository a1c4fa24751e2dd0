// What a pidfd tells of its child without waiting: whether it is still unreaped and how it
// exited, and the reaping of one that has. An unreaped child keeps its pid, and with it the
// process group id it leads, from being reused; that is what makes signalling its group safe.
#pragma once

#include <signal.h>

#include "hostapi.h"

namespace boxhost {

// Whether the child behind pidfd is still unreaped (running, or a zombie); its exit state, if
// any, lands in info (info.si_pid is 0 while it runs).
bool unreaped(int pidfd, siginfo_t &info);
// The status waitpid() would have reported for the exit described by info.
int waitStatus(const siginfo_t &info);
// Reaps the child behind pidfd if it is an exited child of this process; never waits.
E_HOST_API void reapExited(int pidfd);

} // namespace boxhost
