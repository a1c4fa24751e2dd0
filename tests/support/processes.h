// What a test can see of processes (through the host's one reader of /proc): which there are,
// whether one still runs and which processes are left in a process group. A zombie (exited, not
// yet collected) counts as not running.
#pragma once

#include <vector>

namespace testsupport {

// Every process there is now, running or not.
std::vector<int> processIds();
// True while pid exists and has not exited.
bool processRuns(int pid);
// The processes of group pgid that still run.
std::vector<int> runningInGroup(int pgid);

} // namespace testsupport
