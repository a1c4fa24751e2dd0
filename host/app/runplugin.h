#pragma once

#include "options.h"

namespace boxhost {

// Is the child's main(). Loads the plugin and calls it, driven by the steps or by a viewer.
// Returns the exit status.
int runPlugin(const Options &options);

} // namespace boxhost
