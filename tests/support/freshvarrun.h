// A private /var for a whole process and everything it starts, for the programs (the test
// processes) that must never act on the machine's /var: a fresh, empty file system
// laid over /var in a mount namespace of the process's own, as boxhost's --var lays its
// directory (privatevar.h, the one piece both use).
#pragma once

#include <string>

namespace boxhost {

// Makes /var private as above. Call it first in main(), before anything reads the arguments or
// starts a thread. True when done; false with a one-line reason in error when it cannot be done
// here (no mount namespace allowed, no /var to mount over), in which case
// the caller must stop without running anything.
bool enterFreshVar(std::string &error);

// True only once enterFreshVar() succeeded in this process and /var is still the very file
// system it mounted (same device and inode). Whatever empties or fills /var checks this first.
bool privateVarInPlace();

} // namespace boxhost
