// eApplication: the host's main loop. There is one, eApp, for the life of the host; timers and
// child processes are dispatched by it, and modal windows run nested loops on it.
#pragma once

#include "hostapi.h"

class E_HOST_API eApplication {
public:
    // Makes this the host's main loop and points eApp at it.
    eApplication();
    ~eApplication();
    eApplication(const eApplication &) = delete;
    eApplication &operator=(const eApplication &) = delete;
};

// The host's main loop, set while an eApplication exists.
extern E_HOST_API eApplication *eApp;
