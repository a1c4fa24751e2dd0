// Waiting outside a main loop for something a background process does, such as a script that
// goes on after the window is gone, bounded so that a test that breaks cannot hang.
#pragma once

#include <functional>

namespace plugintest {

// Asks holds every few milliseconds, without a main loop, until it answers true or boundMs has
// passed; true when it held.
bool eventually(const std::function<bool()> &holds, int boundMs = 5000);

} // namespace plugintest
