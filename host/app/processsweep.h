// Ends what boxhost started without the help of its main loop, for when that loop is held (a
// plugin blocked in system()) or may not run any more: the process groups given, and the command
// a system() call of the main thread runs, with what that command started. Reads /proc, boxhost's
// own tree of processes only; owns nothing. Also tells whether the main thread waits for a child.
#pragma once

#include <vector>

#include "livegroups.h"

namespace boxhost {

// TERM to every group and process, up to graceMs for them to go, then KILL to what is left; waits
// a little for the KILL to take effect. A group is ended only while its leader is still an
// unreaped child of boxhost (its id cannot have been reused). What a shell let go before (a
// background script, a daemon) is left alone. Blocks the calling thread.
void sweepProcesses(const std::vector<liveGroup> &groups, int graceMs);

// The child the main thread waits for, when it is blocked in a wait for one child (as system() is
// while its command runs), else 0. Callable from any thread.
int childWaitedFor();

} // namespace boxhost
