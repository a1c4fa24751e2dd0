// The terminal library's entry, as the program finds it: the front end of a run without steps.
#pragma once

#include "frontend.h"

namespace boxhost {

// The name of the terminal library's frontEndEntryFn.
constexpr const char *terminalEntryName = "boxhostOpenTerminal";

} // namespace boxhost
