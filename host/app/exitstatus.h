// boxhost's exit statuses. docs/boxhost.md and --help list them too.
#pragma once

namespace boxhost {

constexpr int exitSuccess = 0;
constexpr int exitPluginFailed = 1; // plugin_exec returned another value than 0.
constexpr int exitUsage = 2;        // The run could not be set up.
constexpr int exitIncomplete = 3;   // A step failed, timed out or never ran.
constexpr int exitBySignal = 128;   // The signal's number is added.

} // namespace boxhost
