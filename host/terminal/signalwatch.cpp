/*
 * Turns a Unix signal into a main-loop source whose callback finds its object through the user
 * data.
 */
#include "signalwatch.h"

#include <glib-unix.h>

namespace boxhost {

signalWatch::signalWatch(int signum, sigc::slot<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    m_source = g_unix_signal_add(signum, &signalWatch::dispatch, this);
}

signalWatch::~signalWatch()
{
    if (m_source)
        g_source_remove(m_source);
}

int signalWatch::dispatch(void *self)
{
    static_cast<signalWatch *>(self)->m_onSignal();
    // Keeps the source, so later signals are delivered too.
    return G_SOURCE_CONTINUE;
}

} // namespace boxhost
