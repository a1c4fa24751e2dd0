#include "etimer.h"

#include <glibmm/main.h>

#include "hostsignals.h"

eTimer::eTimer(eApplication *loop) : m_context(loop)
{
    boxhost::registerTimer(this, true);
}

eTimer::~eTimer()
{
    m_source.disconnect();
    boxhost::registerTimer(this, false);
}

void eTimer::start(long msec, bool singleShot)
{
    m_source.disconnect();
    ++m_generation;
    m_single = singleShot;
    m_active = true;
    const unsigned interval = msec < 0 ? 0u : static_cast<unsigned>(msec);
    m_source = Glib::signal_timeout().connect(sigc::mem_fun(*this, &eTimer::tick), interval);
}

void eTimer::stop()
{
    m_source.disconnect();
    ++m_generation;
    m_active = false;
}

bool eTimer::tick()
{
    const unsigned ticking = m_generation;
    if (m_single)
        m_active = false;
    m_timeout.emit();
    // A handler that restarted or stopped the timer has replaced or removed this source.
    return ticking == m_generation && !m_single;
}
