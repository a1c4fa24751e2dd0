// Waiting outside a main loop for something that a background process does, such as a script
// that goes on after the window is gone. The wait is bounded, so that a test that breaks cannot
// hang.
#pragma once

#include <functional>

namespace testsupport {

// Asks holds every 10 ms, without a main loop, until it answers true or boundMs (widened by
// waitScale()) has passed. Returns true when it held.
bool eventually(const std::function<bool()> &holds, int boundMs = 5000);

} // namespace testsupport
