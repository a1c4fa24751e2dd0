// Latency from a child's write to the connect window's label holding the text, beside a bare
// pipe-and-poll loop reading the same script, with the label fresh and already holding megabytes.
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures and prints the table.
void latencyBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
