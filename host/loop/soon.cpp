/*
 * Runs a copy of fn from a zero timeout that returns false to remove itself.
 */
#include "soon.h"

#include <glibmm/main.h>

namespace boxhost {

sigc::connection soon(const sigc::slot<void()> &fn)
{
    return Glib::signal_timeout().connect(
        [fn] {
            fn();
            return false;
        },
        0);
}

} // namespace boxhost
