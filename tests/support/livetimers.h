// The toolkit's timers that exist now, such as the ones a plugin's window made.
#pragma once

#include <vector>

class eTimer;

namespace testsupport {

// Lists them in creation order. A program that calls this counts every timer made after main()
// began.
std::vector<eTimer *> liveTimers();

} // namespace testsupport
