// A private /var for a whole process and everything it starts, for the programs (the test
// processes, the bench) that must never act on the machine's /var. The process enters a mount
// namespace of its own and mounts a fresh, empty file system over /var there: no other process
// on the machine sees it, and it is gone with the last process of the namespace. Which /var is
// private is known only from this process's own record of what it mounted (device and inode),
// never from its environment or its arguments.
//
// A test program for the box runs under an emulator, which starts threads of its own before the
// program's main(): such a process cannot enter a namespace of its own, so it is started inside
// one (tests/emulated's launcher) and takes the fresh /var it finds there, known from the kernel's
// record of its mounts, never from its environment or its arguments either.
#pragma once

#include <string>

namespace boxhost {

// Makes /var private as above. Call it first in main(), before anything reads the arguments or
// starts a thread. True when done; false with a one-line reason in error when it cannot be done
// here (more than one thread, no mount namespace allowed, no /var to mount over), in which case
// the caller must stop without running anything. A process with more threads than its own takes
// instead the fresh /var of a mount namespace other than its starter's, when it was started in
// one.
bool enterFreshVar(std::string &error);

// True only once enterFreshVar() succeeded in this process and /var is still the very file
// system it mounted (same device and inode). Whatever empties or fills /var checks this first.
bool privateVarInPlace();

} // namespace boxhost
