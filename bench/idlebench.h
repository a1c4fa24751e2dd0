// Idle: how often boxhost wakes up, and how much CPU it uses, while the connect window waits on a
// script that prints nothing, beside a bare main loop with a 1 s timer (the window's own timer,
// and so the floor).
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures for 10 s and prints the table.
void idleBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
