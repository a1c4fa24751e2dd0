#include "terminalfrontend.h"

boxhost::FrontEnd *boxhostOpenFrontEnd(const boxhost::FrontEnd::Settings &settings)
{
    return new boxhost::TerminalFrontEnd(settings);
}
