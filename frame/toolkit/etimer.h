#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include "hostapi.h"

class eApplication;

// A timeout on the host's main loop. Its handler may stop, restart or delete it.
class E_HOST_API eTimer : public sigc::trackable {
public:
    explicit eTimer(eApplication *context);
    ~eTimer();
    eTimer(const eTimer &) = delete;
    eTimer &operator=(const eTimer &) = delete;

    // Restarts the timer if it is active. A negative msec counts as 0.
    void start(long msec, bool singleShot = false);
    void stop();
    bool isActive() const { return m_active; }

    sigc::signal<void()> &signalTimeout() { return m_timeout; }

private:
    bool tick();

    eApplication *m_context;
    bool m_active = false;
    bool m_singleShot = false;
    sigc::connection m_source;
    sigc::signal<void()> m_timeout;
};
