/*
 * Picks the window's or the terminal's library and passes its names and settings to
 * makeThroughEntry(), whose result, a front end or a reason, goes back unchanged.
 */
#include "frontendloader.h"

#include "runtimelibrary.h"
#include "terminalentry.h"
#include "windowentry.h"

namespace boxhost {

result<std::unique_ptr<frontEnd>> openFrontEnd(bool window, const frontEnd::settings &how)
{
    if (window)
        return makeThroughEntry<frontEndEntryFn>(BOXHOST_WINDOW_LIBRARY,
                                                 BOXHOST_WINDOW_LIBRARY_PATH, windowEntryName, how);
    return makeThroughEntry<frontEndEntryFn>(BOXHOST_TERMINAL_LIBRARY,
                                             BOXHOST_TERMINAL_LIBRARY_PATH, terminalEntryName, how);
}

} // namespace boxhost
