#pragma once

#include <string>

#include "result.h"

namespace boxhost {

// A plugin is never unloaded, because timers and slots may still point into it.
class PluginLoader {
public:
    // A path without a slash names a file in the current directory.
    static Result<PluginLoader> load(const std::string &path);

    // Calls plugin_exec and returns its result.
    int call() const;

private:
    using EntryFn = int (*)(void *hostArgument);

    explicit PluginLoader(EntryFn entry) : m_entry(entry) {}

    EntryFn m_entry;
};

} // namespace boxhost
