#include "terminalfrontend.h"

boxhost::FrontEnd *boxhostOpenFrontEnd(const boxhost::FrontEnd::Settings &how)
{
    return new boxhost::TerminalFrontEnd(how);
}
