#pragma once

#include <sigc++/connection.h>
#include <sigc++/functors/slot.h>

#include "hostapi.h"

namespace boxhost {

// Calls fn once, in the next iteration of the main loop. Disconnect the result to cancel it.
E_HOST_API sigc::connection deferredInvoke(const sigc::slot<void()> &fn);

} // namespace boxhost
