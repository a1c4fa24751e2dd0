/*
 * Runs a slot from the glib main loop when a Unix signal arrives, and stays installed after each
 * delivery.
 */
#include "signalwatch.h"

#include <glib-unix.h>

namespace boxhost {

signalWatch::signalWatch(int signal, sigc::slot<void()> onSignal)
    : m_onSignal(std::move(onSignal)), m_source(g_unix_signal_add(signal, dispatch, this))
{}

gboolean signalWatch::dispatch(gpointer self)
{
    static_cast<signalWatch *>(self)->m_onSignal();
    return G_SOURCE_CONTINUE;
}

} // namespace boxhost
