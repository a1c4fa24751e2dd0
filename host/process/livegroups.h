// The process groups that must not outlive the program, kept where any thread can read them: a
// program that has to end them while its main loop cannot run (the plugin holds it) asks here.
// The runner and the reaper keep the list; it owns nothing but the numbers.
#pragma once

#include <vector>

#include "hostapi.h"

namespace boxhost {

struct liveGroup {
    int pgid;
    bool ending; // being ended by the reaper
};

// The groups whose leader is held unreaped, so that their ids are still theirs: those led by a
// container's child (running, or exited while its container lives), and those being ended. Any
// thread.
E_HOST_API std::vector<liveGroup> liveGroups();
// For the runner and the reaper: a group comes to run, is being ended, or is gone.
void groupRuns(int pgid);
void groupEnding(int pgid);
void groupGone(int pgid);

} // namespace boxhost
