/*
 * Ties a GLib signal source to an object's lifetime, passing the object's own address as callback
 * data, which is why it cannot be copied.
 */
#include "signalwatch.h"

#include <glib-unix.h>

namespace boxhost {

signalWatch::signalWatch(int signum, sigc::slot<void()> onSignal,
                         const Glib::RefPtr<Glib::MainContext> &context)
    : m_onSignal(std::move(onSignal)), m_source(g_unix_signal_source_new(signum))
{
    g_source_set_callback(m_source, &signalWatch::dispatch, this, nullptr);
    g_source_attach(m_source, context ? context->gobj() : nullptr);
}

signalWatch::~signalWatch()
{
    // Detaches the source from its context; the unref then drops the constructor's own reference.
    g_source_destroy(m_source);
    g_source_unref(m_source);
}

gboolean signalWatch::dispatch(gpointer self)
{
    static_cast<signalWatch *>(self)->m_onSignal();
    return G_SOURCE_CONTINUE;
}

} // namespace boxhost
