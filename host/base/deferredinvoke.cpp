#include "deferredinvoke.h"

#include <glibmm/main.h>

namespace boxhost {

sigc::connection deferredInvoke(const sigc::slot<void()> &fn)
{
    // This is a zero timeout because a flood of output would starve an idle source.
    return Glib::signal_timeout().connect(
        [fn] {
            fn();
            return false;
        },
        0);
}

} // namespace boxhost
