// The program proper as the launcher sees it: a whole run of boxhost in this process, with the
// toolkit, glib and the plugin loaded. The program library makes it; the launcher loads that
// library for every run but the outer side of --var, which therefore starts without the toolkit.
// This header names nothing of glib or the toolkit.
#pragma once

namespace boxhost {

// The entry the program library exports under programEntryName: main's arguments, main's exit
// status.
using programEntryFn = int (*)(int argc, char **argv);
constexpr const char *programEntryName = "boxhostProgram";

// Set by the launcher outside the sandbox for the boxhost inside, to its own process id: the
// inside one ends its run when its parent, bubblewrap, is gone.
constexpr const char *outerPidVariable = "BOXHOST_OUTER_PID";

} // namespace boxhost
