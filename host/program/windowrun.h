// boxhost --window: the plugin's window on the desktop, with the keyboard as the remote, until
// the viewer has closed it (each time, with --repeat) or ends boxhost.
#pragma once

#include <functional>

#include "options.h"
#include "pluginloader.h"

namespace boxhost {

// Runs plugin in the desktop window. endedBy is called, and expected not to return, when the
// run is ended early: with 0 when the viewer ends it (Esc, the window's close button), with the
// signal's number for SIGINT, SIGTERM or SIGHUP. Returns boxhost's exit status: 0 when every
// call of plugin_exec returned 0, 1 when one did not, 2 when the window cannot be opened.
int runInWindow(const options &opts, const pluginLoader &plugin,
                const std::function<void(int signum)> &endedBy);

} // namespace boxhost
