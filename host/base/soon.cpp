/*
 * Both functions wrap a copy of fn in a callback whose false result ends it after one run.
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

void runOn(const Glib::RefPtr<Glib::MainContext> &context, const sigc::slot<void()> &fn)
{
    // Runs fn at once, before returning, if the calling thread already owns context.
    context->invoke(
        [fn] {
            fn();
            return false;
        },
        Glib::PRIORITY_HIGH);
}

} // namespace boxhost
