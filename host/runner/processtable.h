// The processes there are, as /proc shows them: each one's pid, parent, process group and state,
// for the code that ends process groups and must know who is still in one. Reads /proc on each
// call; owns nothing.
#pragma once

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

// Every process now. readable, when given, tells whether /proc could be read at all.
E_HOST_API std::vector<processEntry> processTable(bool *readable = nullptr);

} // namespace boxhost
