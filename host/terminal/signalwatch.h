// A Unix signal (SIGINT, SIGTERM, SIGHUP, SIGWINCH, ...) delivered as an event of the host's
// main loop instead of in a signal handler, so its slot may do anything. Owns its main-loop
// source; while it exists the signal no longer has its default effect.
#pragma once

#include <sigc++/functors/slot.h>

namespace boxhost {

class signalWatch {
public:
    // Calls onSignal on the default main context each time signum arrives (arrivals between
    // two dispatches count once).
    signalWatch(int signum, sigc::slot<void()> onSignal);
    ~signalWatch();
    signalWatch(const signalWatch &) = delete;
    signalWatch &operator=(const signalWatch &) = delete;

private:
    static int dispatch(void *self);

    sigc::slot<void()> m_onSignal;
    unsigned m_source = 0;
};

} // namespace boxhost
