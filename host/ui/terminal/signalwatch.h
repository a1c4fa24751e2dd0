#pragma once

#include <glib.h>
#include <sigc++/functors/slot.h>

namespace boxhost {

// Delivers a Unix signal from the main loop. It uses glib's C interface, because glibmm has no
// source for signals.
class signalWatch {
public:
    signalWatch(int signal, sigc::slot<void()> onSignal);
    ~signalWatch() { g_source_remove(m_source); }
    signalWatch(const signalWatch &) = delete;
    signalWatch &operator=(const signalWatch &) = delete;

private:
    static gboolean dispatch(gpointer self);

    sigc::slot<void()> m_onSignal;
    guint m_source;
};

} // namespace boxhost
