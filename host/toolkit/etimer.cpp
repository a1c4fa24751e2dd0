#include "etimer.h"

#include <glibmm/main.h>

#include "hostsignals.h"

eTimer::eTimer(eApplication *context) : m_context(context)
{
    boxhost::timerCreated().emit(this);
}

eTimer::~eTimer()
{
    m_source.disconnect();
    boxhost::timerDestroyed().emit(this);
}

void eTimer::start(long msec, bool singleShot)
{
    m_source.disconnect();
    m_singleShot = singleShot;
    m_active = true;
    const unsigned interval = msec < 0 ? 0u : static_cast<unsigned>(msec);
    m_source = Glib::signal_timeout().connect(sigc::mem_fun(*this, &eTimer::tick), interval);
    boxhost::timerStarted().emit(this, msec, singleShot);
}

void eTimer::stop()
{
    m_source.disconnect();
    m_active = false;
}

bool eTimer::tick()
{
    const bool repeat = !m_singleShot;
    m_active = repeat;
    // A handler may delete the timer, so no member is used after this. Deleting, stopping and
    // restarting all remove this source, and the return value is then ignored.
    m_timeout.emit();
    return repeat;
}
