// Loads a plugin library and finds its entry, plugin_exec. The library stays loaded for the rest
// of the process: a plugin may leave callbacks behind (timers, signal slots) that point into it.
#pragma once

#include <string>

namespace boxhost {

class pluginLoader {
public:
    using entryFn = int (*)(void *hostArgument);

    // Loads path with every symbol resolved now, keeping the plugin's own symbols local to it.
    // A path without a slash means a file in the current directory, never the library path.
    explicit pluginLoader(const std::string &path);
    pluginLoader(const pluginLoader &) = delete;
    pluginLoader &operator=(const pluginLoader &) = delete;

    // True when the library is loaded and exports plugin_exec.
    bool ok() const { return entry != nullptr; }
    // Why ok() is false, as one line naming the path; empty when ok().
    const std::string &error() const { return reason; }
    // Calls plugin_exec with no host argument and returns its result. Only when ok().
    int call() const;

private:
    entryFn entry = nullptr;
    std::string reason;
};

} // namespace boxhost
