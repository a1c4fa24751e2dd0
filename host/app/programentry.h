// The program proper as boxhost's start (main.cpp) sees it: a whole run of boxhost in this
// process, with the toolkit, glib and the plugin loaded. The program library makes it; the start
// loads that library once a --var run's directory lies over /var. This header names nothing of
// glib or the toolkit.
#pragma once

namespace boxhost {

// The entry the program library exports under programEntryName: main's arguments, whether the
// start has laid --var's directory over /var, main's exit status.
using programEntryFn = int (*)(int argc, char **argv, bool varLaid);
constexpr const char *programEntryName = "boxhostProgram";

} // namespace boxhost
