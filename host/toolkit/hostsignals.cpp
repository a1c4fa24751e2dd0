#include "hostsignals.h"

#include <algorithm>

namespace boxhost {
namespace {

std::vector<eTimer *> &timers()
{
    static std::vector<eTimer *> all;
    return all;
}

} // namespace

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

sigc::signal<void(eWidget *, const eWidgetEvent &)> &baseEventSeen()
{
    static sigc::signal<void(eWidget *, const eWidgetEvent &)> signal;
    return signal;
}

sigc::signal<void(eTimer *, long, bool)> &timerStarted()
{
    static sigc::signal<void(eTimer *, long, bool)> signal;
    return signal;
}

std::vector<eTimer *> liveTimers()
{
    return timers();
}

void registerTimer(eTimer *timer, bool alive)
{
    auto &all = timers();
    if (alive)
        all.push_back(timer);
    else
        all.erase(std::remove(all.begin(), all.end(), timer), all.end());
}

} // namespace boxhost
