// boxhost --window: the plugin's window on the desktop, with the keyboard as the remote, until
// the viewer has closed it (each time, with --repeat) or ends boxhost.
#pragma once

#include <functional>

#include "options.h"

namespace boxhost {

// Calls the plugin (opts.repeat times, through callPlugin, which returns what plugin_exec
// returned) with its window in the desktop window. viewerEnded is called, and expected not to
// return, when the viewer ends the run early: with 0 when the viewer leaves (Esc, q, the
// window's close button), with SIGINT for Ctrl-C; signals are the ending guard's, as on the
// terminal. Returns boxhost's exit status: 0 when every call returned 0, 1 when one did not, 2
// when the window cannot be opened.
int runInWindow(const options &opts, const std::function<int()> &callPlugin,
                const std::function<void(int signum)> &viewerEnded);

} // namespace boxhost
