// The remote's key names ("red", "ok", ...) and the eKey values they stand for.
#pragma once

#include <string>

#include "ewidgetevent.h"
#include "hostapi.h"

namespace boxhost {

// rcNone for a name that is no key.
E_HOST_API eKey keyFromName(const std::string &name);
// "" for rcNone or an unknown value.
E_HOST_API const char *keyName(int key);

// Delivers a remote-control key (an eKey) to the innermost modal window, as the box's remote
// would; nonzero when the window handled it, 0 also when no modal window runs.
E_HOST_API int pressKey(int key);

} // namespace boxhost
