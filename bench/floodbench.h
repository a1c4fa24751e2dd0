// A flood of output through the connect window in the boxhost program (time, peak memory) beside
// the same file piped through cat to /dev/null, and the green key during an endless flood beside
// the same key in a quiet window.
#pragma once

#include <iosfwd>
#include <string>

#include "benchsetup.h"

namespace bench {

// Measures and prints the tables; with plotFile, also writes the plot of time against size there.
void floodBench(const benchPaths &paths, std::ostream &out, const std::string &plotFile);

} // namespace bench
