// Ends what boxhost started without the help of its main loop, for when that loop is held (a
// plugin blocked in system()) or may not run any more: the process groups given, and the
// processes below boxhost in boxhost's own process group, which is where a system() call's
// command runs. Reads /proc; owns nothing.
#pragma once

#include <vector>

#include "livegroups.h"

namespace boxhost {

// TERM to every group and process, up to graceMs for them to go, then KILL to what is left; waits
// a little for the KILL to take effect. A group whose leader exited by itself (not ending) is
// left alone, as is whatever has left boxhost's tree: a background script its shell let go, a
// daemon. Blocks the calling thread.
void sweepProcesses(const std::vector<liveGroup> &groups, int graceMs);

} // namespace boxhost
