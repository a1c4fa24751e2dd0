// Where boxhost finds the libraries it loads only when a run needs them (the picture, terminal
// and window front ends): beside its other libraries, in lib/ next to the program; else where
// the build put it; else wherever the library path finds it.
#pragma once

#include <string>

namespace boxhost {

// The handle of the library named name (a file name; builtPath its path in the build tree), kept
// loaded for the process; nullptr and why (one line) when it cannot be loaded.
void *loadRuntimeLibrary(const std::string &name, const std::string &builtPath, std::string &why);

} // namespace boxhost
