#pragma once

#include <glib.h>
#include <sigc++/functors/slot.h>

namespace boxhost {

// Delivers a Unix signal from the main loop. It uses glib's C interface, because glibmm has no
// source for signals.
class SignalWatch {
public:
    SignalWatch(int signal, sigc::slot<void()> onSignal);
    ~SignalWatch() { g_source_remove(m_source); }
    SignalWatch(const SignalWatch &) = delete;
    SignalWatch &operator=(const SignalWatch &) = delete;

private:
    static gboolean dispatch(gpointer self);

    sigc::slot<void()> m_onSignal;
    guint m_source;
};

} // namespace boxhost
