#include "terminallibrary.h"

#include <unistd.h>

#include "runtimelibrary.h"

namespace boxhost {

result<> terminalAvailable()
{
    if (!isatty(STDIN_FILENO))
        return failed("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO))
        return failed("standard output is not a terminal");
    return {};
}

result<std::unique_ptr<terminalSession>> openTerminalFrontEnd(const terminalSession::settings &how)
{
    return makeThroughEntry<terminalEntryFn>(BOXHOST_TERMINAL_LIBRARY,
                                             BOXHOST_TERMINAL_LIBRARY_PATH, terminalEntryName, how);
}

} // namespace boxhost
