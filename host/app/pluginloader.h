#pragma once

#include <string>

#include "result.h"

namespace boxhost {

// A plugin is never unloaded, because timers and slots may still point into it.
class pluginLoader {
public:
    // A path without a slash names a file in the current directory.
    static result<pluginLoader> load(const std::string &path);

    // Calls plugin_exec and returns its result.
    int call() const;

private:
    using entryFn = int (*)(void *hostArgument);

    explicit pluginLoader(entryFn entry) : m_entry(entry) {}

    entryFn m_entry;
};

} // namespace boxhost
