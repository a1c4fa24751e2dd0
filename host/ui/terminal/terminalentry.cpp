/*
 * Creates the terminal front end on the heap for the caller to own.
 */
#include "terminalfrontend.h"

boxhost::frontEnd *boxhostOpenFrontEnd(const boxhost::frontEnd::settings &how)
{
    return new boxhost::terminalFrontEnd(how);
}
