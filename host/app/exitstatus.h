// boxhost's exit statuses, as its usage text and the README list them.
#pragma once

namespace boxhost {

constexpr int exitSuccess = 0;    // plugin_exec returned 0 and every step held
constexpr int exitNonZero = 1;    // plugin_exec returned something else
constexpr int exitUsage = 2;      // bad usage, a plugin that cannot be loaded, a --var refused
constexpr int exitIncomplete = 3; // a step timed out, or the window closed before all steps ran
// + the signal that ended the run, or that the plugin or boxhost crashed of (SIGTRAP: a fatal
// error of a library)
constexpr int exitBySignal = 128;
constexpr int exitOutputGone = 141; // the reader of standard output went away (as SIGPIPE would)
// A thread of boxhost's own could not be made (short of memory or processes): as an error it
// could not handle, 128 + SIGABRT, said in one line instead of aborting.
constexpr int exitThreadRefused = 134;

} // namespace boxhost
