// The containers that exist now, each with the way to kill its child: what the program ends when
// a run is ended from outside, and what tests and the bench look at. Holds the containers by
// address only; a container enlists itself when made and leaves when deleted.
#pragma once

#include <sigc++/functors/slot.h>

#include <vector>

#include "hostapi.h"

class eConsoleAppContainer;

namespace boxhost {

// The containers that exist now (started or not), oldest first.
E_HOST_API std::vector<eConsoleAppContainer *> liveContainers();
// Kills the child of every live container (as eConsoleAppContainer::kill() does).
E_HOST_API void killAllContainers();
// For eConsoleAppContainer: a container comes into being, with how to kill its child, or goes.
void enlistContainer(eConsoleAppContainer *container, const sigc::slot<void()> &kill);
void delistContainer(eConsoleAppContainer *container);

} // namespace boxhost
