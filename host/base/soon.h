// Deferring work to the host's main loop: everything in the host that must not act in the middle
// of what it reacts to (a tree half-way through a change, a key inside a slot) runs it soon; and
// the one way to hand a call to the thread that runs another main context (the watchdog's, or the
// main loop's from the watchdog).
#pragma once

#include <glibmm/main.h>

#include <sigc++/connection.h>
#include <sigc++/functors/slot.h>

#include "hostapi.h"

namespace boxhost {

// Runs fn once from the default main context, at the loop's default priority: in the next round,
// together with whatever is ready by then (output, timers, exits), so that neither a flood of
// output nor fn itself starves the other. A zero timeout, not an idle source, which runs only
// when nothing else of higher priority is ready. Disconnecting the result cancels it.
E_HOST_API sigc::connection soon(const sigc::slot<void()> &fn);

// From any thread: runs fn once from context, ahead of what waits there at the default priority.
E_HOST_API void runOn(const Glib::RefPtr<Glib::MainContext> &context, const sigc::slot<void()> &fn);

} // namespace boxhost
