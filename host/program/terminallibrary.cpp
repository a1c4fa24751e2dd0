/*
 * Names the terminal library, its build path and its entry, and leaves loading and making to
 * makeThroughEntry.
 */
#include "terminallibrary.h"

#include "runtimelibrary.h"

namespace boxhost {

result<std::unique_ptr<terminalSession>> openTerminalFrontEnd(const terminalSession::settings &how)
{
    return makeThroughEntry<terminalEntryFn>(BOXHOST_TERMINAL_LIBRARY,
                                             BOXHOST_TERMINAL_LIBRARY_PATH, terminalEntryName, how);
}

} // namespace boxhost
