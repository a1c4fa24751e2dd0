// A flood of output through the connect window in the boxhost program (time, peak memory) beside
// the same pipe read to /dev/null, and the green key during an endless flood beside the same key
// in a quiet window.
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures and prints the tables.
void floodBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
