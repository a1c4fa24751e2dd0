// Reads processes from /proc.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "hostapi.h"

namespace boxhost {

struct ProcessEntry {
    int pid = 0;
    int parent = 0;
    int group = 0;
    char state = 0;

    bool alive() const { return state != 'Z' && state != 'X'; }
};

E_HOST_API std::optional<ProcessEntry> readProcess(int pid);
// Reads one file per process on the machine, so keep it off the common paths.
E_HOST_API std::vector<ProcessEntry> processTable();
// Lists the live descendants of this process. Leaves out `spared` and all below them.
E_HOST_API std::vector<ProcessEntry> descendants(const std::set<int> &spared = {});

} // namespace boxhost
