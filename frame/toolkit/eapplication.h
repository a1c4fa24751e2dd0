#pragma once

#include "hostapi.h"

// The host's main loop. It dispatches timers and child processes. Modal windows nest loops on it.
class E_HOST_API eApplication {
public:
    eApplication();
    ~eApplication();
    eApplication(const eApplication &) = delete;
    eApplication &operator=(const eApplication &) = delete;
};

// Points to the one eApplication for as long as it exists.
extern E_HOST_API eApplication *eApp;
