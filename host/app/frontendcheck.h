// Whether a run's front end can be had here, before anything is loaded for it: a display named
// for --window, a terminal for a run without steps, and the front end built at all.
// boxhost's start asks before it lays a --var run's directory
// over /var, the program before it loads the plugin; both say the same.
#pragma once

#include "options.h"
#include "result.h"

namespace boxhost {

// Nothing, or why (one line, for "boxhost: ...") the run opts asks for cannot show its window:
// --window without a display, or no steps and no terminal (steps: whether the command line has
// any).
result<> frontEndAvailable(const options &opts);

} // namespace boxhost
