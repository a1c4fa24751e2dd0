// A Unix signal (SIGINT, SIGTERM, SIGHUP, SIGWINCH, ...) delivered as an event of a main loop
// instead of in a signal handler, so its slot may do anything; the one way boxhost watches a
// signal, for the front ends and the program's watchdog alike. Owns its source on that loop's
// context; while it exists the signal no longer has its default effect. glibmm has no source for
// a Unix signal, so signalwatch.cpp is the one place that uses glib's C interface for it.
#pragma once

#include <glibmm/main.h>
#include <sigc++/functors/slot.h>

#include "hostapi.h"

namespace boxhost {

class E_HOST_API signalWatch {
public:
    // Calls onSignal from context (the default main context when empty) each time signum
    // arrives; arrivals between two dispatches count once.
    signalWatch(int signum, sigc::slot<void()> onSignal,
                const Glib::RefPtr<Glib::MainContext> &context = {});
    ~signalWatch();
    signalWatch(const signalWatch &) = delete;
    signalWatch &operator=(const signalWatch &) = delete;

private:
    static gboolean dispatch(gpointer self);

    sigc::slot<void()> m_onSignal;
    GSource *m_source;
};

} // namespace boxhost
