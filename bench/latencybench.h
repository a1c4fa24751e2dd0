// Latency one way, from a child's write() of a line, stamped with the clock, to the connect
// window's label holding it, beside a bare pipe-and-poll reader of the same kind of script, with
// the label fresh and after megabytes of output.
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures and prints the table.
void latencyBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
