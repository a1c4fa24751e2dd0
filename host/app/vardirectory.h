#pragma once

#include "options.h"
#include "result.h"

namespace boxhost {

// Bind-mounts --var's directory on /var. Refuses a directory through which the plugins would
// reach the machine's own files. Call it before any thread starts. Returns the directory's
// absolute path.
Result<std::string> mountVarDirectory(const Options &options);

} // namespace boxhost
