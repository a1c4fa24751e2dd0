// Where boxhost finds the libraries it loads only when a run needs them (the picture, terminal
// and window front ends), and their entries: a library is looked for beside boxhost's other
// libraries, in lib/ next to the program; else where the build put it; else wherever the library
// path finds it. A library loaded stays loaded for the process.
#pragma once

#include <string>

#include "result.h"

namespace boxhost {

// The handle of the library named name (a file name; builtPath its path in the build tree), or
// why (one line) it cannot be loaded.
result<void *> loadRuntimeLibrary(const std::string &name, const std::string &builtPath);

// The address of entry in that library, or why (one line) there is none.
result<void *> runtimeEntry(const std::string &name, const std::string &builtPath,
                            const char *entry);

// The same, as the function type Fn the library's header declares for it.
template <typename Fn>
result<Fn> runtimeEntryOf(const std::string &name, const std::string &builtPath, const char *entry)
{
    const auto address = runtimeEntry(name, builtPath, entry);
    if (!address)
        return failed(address.reason());
    return reinterpret_cast<Fn>(*address);
}

} // namespace boxhost
