// orphanFence: what a test case starts in the background ("script &", a daemon a script leaves
// behind) belongs to that case, never to the next. Such a process is soon an orphan, which the
// kernel would hand to init, out of the test's sight, while it may still write to the logs of
// the case after. A test program whose cases start such processes adopts its orphans instead
// (it becomes their subreaper, by one line at its file scope):
//     const bool adopted = testsupport::adoptOrphans();
// and after each case the test main waits for every process below it to end, collects them,
// and fails the case by name (killing what is left) when they have not ended within the bound.
// Programs that watch for a process to become init's (a zombie left to init) do not adopt.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Makes this process the subreaper of everything it starts; true when done.
bool adoptOrphans();
// True once adoptOrphans() succeeded.
bool orphansAdopted();
// Waits until this process has no children left, collecting each as it ends, for at most
// boundSeconds; then kills and collects what is left and names it, one line each ("PID
// command"), or nothing when all had ended.
std::vector<std::string> endLeftoverChildren(double boundSeconds);

} // namespace testsupport
