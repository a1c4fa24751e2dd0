// Start-up: from starting boxhost to the first dump of each plugin's window, beside a program
// that does nothing but dlopen a plugin whose plugin_exec returns at once and call it.
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures and prints the table.
void startupBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
