// What the host's own parts (program, painters, tests) observe of the toolkit. Plugins never see
// this header: none of it is part of the plugin interface.
#pragma once

#include <sigc++/signal.h>

#include <vector>

#include "hostapi.h"

class eWidget;
class eTimer;
struct eWidgetEvent;

namespace boxhost {

// After anything a painter or observer sees of widget has changed: text, geometry, shown
// state, focus, check state, flags.
E_HOST_API sigc::signal<void(eWidget *)> &treeChanged();
// When widget's deletion reaches the host's base part: only its address is still meaningful.
E_HOST_API sigc::signal<void(eWidget *)> &widgetDestroyed();
// When the modal loop of window has begun (execBegin handled, first focus set) and when it has
// ended (after execDone).
E_HOST_API sigc::signal<void(eWidget *)> &modalStarted();
E_HOST_API sigc::signal<void(eWidget *)> &modalEnded();
// After the focus below root has moved, or the focused widget's help text has changed: what
// shows the help of the focus (a status bar) follows it from here.
E_HOST_API sigc::signal<void(eWidget *root)> &focusMoved();
// Each event that reaches eWindow's own eventHandler.
E_HOST_API sigc::signal<void(eWidget *, const eWidgetEvent &)> &baseEventSeen();

// The timers that exist now, in creation order.
E_HOST_API std::vector<eTimer *> liveTimers();
// For eTimer only.
E_HOST_API void registerTimer(eTimer *timer, bool alive);

} // namespace boxhost
