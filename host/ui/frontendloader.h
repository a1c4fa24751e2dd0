// Loads a front end's library only when a run shows it: the terminal's for a run without steps,
// the window's for --window. Every other run starts without curses, the painters or the desktop's
// toolkit. A library stays loaded for the rest of the process, as the front end's sources on the
// main loop may outlive it.
#pragma once

#include <memory>

#include "frontend.h"
#include "result.h"

namespace boxhost {

// The front end (the window's for window, else the terminal's) with its screen up, or why (one
// line) not: the library cannot be loaded, or the terminal, the log or the display cannot be
// used.
result<std::unique_ptr<frontEnd>> openFrontEnd(bool window, const frontEnd::settings &how);

} // namespace boxhost
