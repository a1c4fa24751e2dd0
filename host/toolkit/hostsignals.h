// These let boxhost and its tests observe the toolkit. They are not part of the plugin interface.
#pragma once

#include <sigc++/signal.h>

#include "hostapi.h"

class eWidget;
class eTimer;
struct eWidgetEvent;

namespace boxhost {

// Emitted after any visible change to a widget.
E_HOST_API sigc::signal<void(eWidget *)> &treeChanged();
// Emitted from ~eWidget(), so only the widget's address may be used.
E_HOST_API sigc::signal<void(eWidget *)> &widgetDestroyed();
// Emitted after execBegin has been handled and the first focus is set.
E_HOST_API sigc::signal<void(eWidget *)> &modalStarted();
// Emitted after execDone has been handled.
E_HOST_API sigc::signal<void(eWidget *)> &modalEnded();
// Also emitted when the focused widget's help text changes.
E_HOST_API sigc::signal<void(eWidget *root)> &focusMoved();
// Emitted for each event that reaches eWindow::eventHandler().
E_HOST_API sigc::signal<void(eWidget *, const eWidgetEvent &)> &baseEventSeen();
// Emitted from eTimer's constructor.
E_HOST_API sigc::signal<void(eTimer *)> &timerCreated();
// Emitted by eTimer::start() with its arguments.
E_HOST_API sigc::signal<void(eTimer *, long msec, bool singleShot)> &timerStarted();
// Emitted from ~eTimer(), so only the timer's address may be used.
E_HOST_API sigc::signal<void(eTimer *)> &timerDestroyed();

} // namespace boxhost
