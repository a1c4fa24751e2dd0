/*
 * Decides from the options, the environment and the standard streams whether a run has a way to
 * show or drive its window.
 */
#include "frontendcheck.h"

#include <unistd.h>

#include <cstdlib>

namespace boxhost {
namespace {

// A variable set to an empty string counts as unset.
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

result<> frontEndAvailable(const options &opts)
{
    if (opts.window) {
        if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
            return {};
        return failed("--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (!opts.steps.empty())
        return {};
    // Both streams must be terminals. When neither is, the message names standard input alone.
    const char *notTerminal = !isatty(STDIN_FILENO)    ? "standard input is not a terminal"
                              : !isatty(STDOUT_FILENO) ? "standard output is not a terminal"
                                                       : nullptr;
    if (!notTerminal)
        return {};
    return failed(std::string("needs at least one --step to drive the window, or a terminal to "
                              "show it on (") +
                  notTerminal + "; see boxhost --help)");
}

} // namespace boxhost
