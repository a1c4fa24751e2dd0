// Loads the terminal library, the front end of a run without steps, only when it is asked for:
// a headless run starts without curses and the painters. The library stays loaded for the rest
// of the process, as the front end's sources on the main loop may outlive it.
#pragma once

#include <memory>
#include <string>

#include "result.h"
#include "terminalentry.h"

namespace boxhost {

// The front end with its screen up, or why (one line) not: the library cannot be loaded, or the
// terminal or the log cannot be used.
result<std::unique_ptr<terminalSession>> openTerminalFrontEnd(const terminalSession::settings &how);

} // namespace boxhost
