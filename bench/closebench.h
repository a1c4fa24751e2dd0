// Closing: from the last dump of the connect window to boxhost's exit, after the green key, with
// 2000 idle processes of the benchmark's own running beside it, against the same run with none.
#pragma once

#include <iosfwd>

#include "benchsetup.h"

namespace bench {

// Measures and prints the table.
void closeBench(const benchPaths &paths, std::ostream &out);

} // namespace bench
