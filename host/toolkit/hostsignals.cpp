/*
 * Holds the signals that connect the toolkit to its observers. Each one is a static local, created
 * on the first call, so code may connect during static initialization in any order. Slots run
 * inside emit(), before the emitting code goes on.
 */
#include "hostsignals.h"

namespace boxhost {

sigc::signal<void(eWidget *)> &treeChanged()
{
    static sigc::signal<void(eWidget *)> signal;
    return signal;
}

sigc::signal<void(eWidget *)> &widgetDestroyed()
{
    static sigc::signal<void(eWidget *)> signal;
    return signal;
}

sigc::signal<void(eWidget *)> &modalStarted()
{
    static sigc::signal<void(eWidget *)> signal;
    return signal;
}

sigc::signal<void(eWidget *)> &modalEnded()
{
    static sigc::signal<void(eWidget *)> signal;
    return signal;
}

sigc::signal<void(eWidget *)> &focusMoved()
{
    static sigc::signal<void(eWidget *)> signal;
    return signal;
}

// The event is passed by reference, so a slot that needs it later must copy it.
sigc::signal<void(eWidget *, const eWidgetEvent &)> &baseEventSeen()
{
    static sigc::signal<void(eWidget *, const eWidgetEvent &)> signal;
    return signal;
}

sigc::signal<void(eTimer *)> &timerCreated()
{
    static sigc::signal<void(eTimer *)> signal;
    return signal;
}

sigc::signal<void(eTimer *, long, bool)> &timerStarted()
{
    static sigc::signal<void(eTimer *, long, bool)> signal;
    return signal;
}

sigc::signal<void(eTimer *)> &timerDestroyed()
{
    static sigc::signal<void(eTimer *)> signal;
    return signal;
}

} // namespace boxhost
