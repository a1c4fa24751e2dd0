// The one reader of /proc for processes, for the host and its tests: one process's pid, parent,
// process group and state, the children of a process, the descendants of this one, and (for the
// tests and a host whose descendants cannot be listed) every process there is. Reads /proc on
// each call; owns nothing.
#pragma once

#include <optional>
#include <vector>

#include "hostapi.h"

namespace boxhost {

struct processEntry {
    int pid = 0;
    int parent = 0;
    int group = 0;
    char state = 0;
    // Not a zombie, nor on its way out.
    bool alive() const { return state != 'Z' && state != 'X'; }
};

// Process pid as /proc/PID/stat shows it now, or nothing when there is no such process.
E_HOST_API std::optional<processEntry> readProcess(int pid);
// The children of every thread of pid (/proc/PID/task/*/children), or nothing when the kernel
// does not list children.
E_HOST_API std::optional<std::vector<int>> childrenOf(int pid);
// Every descendant of this process (children first), or nothing when they cannot be listed.
// Reads only this process's own tree, however many processes the machine runs.
E_HOST_API std::optional<std::vector<processEntry>> descendants();
// Every process now. readable, when given, tells whether /proc could be read at all.
E_HOST_API std::vector<processEntry> processTable(bool *readable = nullptr);

} // namespace boxhost
