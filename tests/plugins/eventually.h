// Looking for the processes of one process group through /proc, so that a test can tell whether
// anything a script started is still there, and waiting for such things outside a main loop.
#pragma once

#include <functional>

namespace plugintest {

// How many processes of process group pgid are alive now (zombies, already dead and waiting
// to be collected, do not count).
int groupMembers(int pgid);
// Asks holds every few milliseconds, without a main loop, until it answers true or boundMs has
// passed; true when it held.
bool eventually(const std::function<bool()> &holds, int boundMs = 5000);

} // namespace plugintest
