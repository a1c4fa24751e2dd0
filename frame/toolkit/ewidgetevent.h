// eWidgetEvent: what the host delivers to a widget's eventFilter and eventHandler.
#pragma once

#include "hostapi.h"

struct E_HOST_API eWidgetEvent {
    // The numbers are part of the plugin interface: plugins switch on execBegin and execDone.
    enum types {
        keyPressed = 1,  // parameter: an eKey value
        keyReleased = 2, // parameter: an eKey value
        execBegin = 3,   // the modal loop of this window starts
        execDone = 4,    // the modal loop ended; exec() returns right after
    };

    explicit eWidgetEvent(int eventType, int eventParameter = 0)
        : type(eventType), parameter(eventParameter)
    {}

    int type; // must stay the first field
    int parameter;
};

// Remote-control keys as the host delivers them; the names are what shortcuts are set with.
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
