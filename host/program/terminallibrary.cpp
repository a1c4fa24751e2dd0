#include "terminallibrary.h"

#include <unistd.h>

#include "runtimelibrary.h"

namespace boxhost {

bool terminalAvailable(std::string &why)
{
    if (!isatty(STDIN_FILENO)) {
        why = "standard input is not a terminal";
        return false;
    }
    if (!isatty(STDOUT_FILENO)) {
        why = "standard output is not a terminal";
        return false;
    }
    return true;
}

std::unique_ptr<terminalSession> openTerminalFrontEnd(const terminalSession::settings &how,
                                                      std::string &why)
{
    const auto open = runtimeEntryOf<terminalEntryFn>(
        BOXHOST_TERMINAL_LIBRARY, BOXHOST_TERMINAL_LIBRARY_PATH, terminalEntryName, why);
    if (!open)
        return nullptr;
    return std::unique_ptr<terminalSession>(open(how, why));
}

} // namespace boxhost
