#include "signalwatch.h"

#include <glib-unix.h>

namespace boxhost {

SignalWatch::SignalWatch(int signal, sigc::slot<void()> onSignal)
    : m_onSignal(std::move(onSignal)), m_source(g_unix_signal_add(signal, dispatch, this))
{}

gboolean SignalWatch::dispatch(gpointer self)
{
    static_cast<SignalWatch *>(self)->m_onSignal();
    return G_SOURCE_CONTINUE;
}

} // namespace boxhost
