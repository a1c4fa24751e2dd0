#pragma once

#include "hostapi.h"

struct E_HOST_API eWidgetEvent {
    // These numbers are compiled into the plugins.
    enum types {
        keyPressed = 1,  // The parameter is an eKey.
        keyReleased = 2, // The parameter is an eKey.
        execBegin = 3,   // The window's modal loop starts.
        execDone = 4,    // The modal loop has ended and exec() is about to return.
    };

    explicit eWidgetEvent(int eventType, int eventParameter = 0)
        : type(eventType), parameter(eventParameter)
    {}

    int type; // This must stay the first field.
    int parameter;
};

// The keys of the remote control.
enum eKey {
    rcNone = 0,
    rcRed,
    rcGreen,
    rcYellow,
    rcBlue,
    rcOk,
    rcUp,
    rcDown,
    rcLeft,
    rcRight,
};
