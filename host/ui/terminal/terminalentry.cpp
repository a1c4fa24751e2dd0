// The terminal library's one entry: puts the front end up. The program finds it by name when it
// loads the library for a run without steps.
#include <exception>
#include <type_traits>

#include "terminalentry.h"
#include "terminalfrontend.h"

extern "C" __attribute__((visibility("default"))) boxhost::frontEnd *
boxhostOpenTerminal(const boxhost::frontEnd::settings &how, std::string &why)
{
    try {
        return new boxhost::terminalFrontEnd(how);
    } catch (const std::exception &problem) {
        why = problem.what();
        return nullptr;
    }
}

static_assert(std::is_same_v<decltype(&boxhostOpenTerminal), boxhost::frontEndEntryFn>);
