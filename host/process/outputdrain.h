#pragma once

#include "descriptor.h"

namespace boxhost {

// Reads and discards a non-blocking pipe from the main loop, until end-of-file. A daemon that a
// script left behind would otherwise die of SIGPIPE when the window closes.
void drainUntilClosed(Descriptor pipe);

} // namespace boxhost
