// eTimer: a timeout on the host's main loop, ticking once or repeatedly until stopped.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include "hostapi.h"

class eApplication;

class E_HOST_API eTimer : public sigc::trackable {
public:
    // Builds an inactive timer on context (the host's eApp).
    explicit eTimer(eApplication *context);
    ~eTimer();
    eTimer(const eTimer &) = delete;
    eTimer &operator=(const eTimer &) = delete;

    // (Re)starts the timer: it ticks after msec milliseconds, then again every msec unless
    // singleShot. A negative msec is taken as 0.
    void start(long msec, bool singleShot = false);
    void stop();
    bool isActive() const { return m_active; }

    // Emitted on every tick.
    sigc::signal<void()> &signalTimeout() { return m_timeout; }

private:
    bool tick();

    eApplication *m_context;
    bool m_active = false;
    bool m_single = false;
    unsigned m_generation = 0; // counts (re)starts, so a tick can tell it was superseded
    sigc::connection m_source;
    sigc::signal<void()> m_timeout;
};
