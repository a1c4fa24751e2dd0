// Where boxhost finds the libraries it loads only when a run needs them (the picture, terminal
// and window front ends), and their entries: a library is looked for beside boxhost's other
// libraries, in lib/ next to the program; else where the build put it; else wherever the library
// path finds it. A library loaded stays loaded for the process.
#pragma once

#include <string>

namespace boxhost {

// The handle of the library named name (a file name; builtPath its path in the build tree);
// nullptr and why (one line) when it cannot be loaded.
void *loadRuntimeLibrary(const std::string &name, const std::string &builtPath, std::string &why);

// The address of entry in that library, or nullptr and why (one line).
void *runtimeEntry(const std::string &name, const std::string &builtPath, const char *entry,
                   std::string &why);

// The same, as the function type Fn the library's header declares for it.
template <typename Fn>
Fn runtimeEntryOf(const std::string &name, const std::string &builtPath, const char *entry,
                  std::string &why)
{
    return reinterpret_cast<Fn>(runtimeEntry(name, builtPath, entry, why));
}

} // namespace boxhost
