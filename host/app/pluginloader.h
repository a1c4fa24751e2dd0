// Loads a plugin library and finds its entry, plugin_exec. The library stays loaded for the rest
// of the process: a plugin may leave callbacks behind (timers, signal slots) that point into it.
#pragma once

#include <string>

#include "result.h"

namespace boxhost {

class pluginLoader {
public:
    using entryFn = int (*)(void *hostArgument);

    // Loads path with every symbol resolved now, keeping the plugin's own symbols local to it,
    // or says in one line, naming path, why it is no plugin. A path without a slash means a file
    // in the current directory, never the library path.
    static result<pluginLoader> load(const std::string &path);

    // Calls plugin_exec with no host argument and returns its result.
    int call() const;

private:
    explicit pluginLoader(entryFn found) : entry(found) {}

    entryFn entry;
};

} // namespace boxhost
