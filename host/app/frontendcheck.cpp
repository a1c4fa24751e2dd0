/*
 * Checks the parsed options against the build and the environment, and gives the first obstacle as
 * a one-line failure. frontEndAvailable asks frontEndBuilt first, so a front end left out of the
 * build is reported before a missing display or terminal. After that a window needs a display
 * variable, a run with steps needs nothing more, and any other run needs a terminal on both
 * standard input and output.
 */
#include "frontendcheck.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "step.h"

namespace boxhost {
namespace {

// Refuses a run that needs a front end the build left out.
result<> frontEndBuilt(const options &opts)
{
    const std::string without = "this boxhost was built without the ";
    if (opts.window && !BOXHOST_HAS_WINDOW)
        return failed("--window: " + without + "window front end");
    if (!opts.window && opts.steps.empty() && !BOXHOST_HAS_TERMINAL)
        return failed("needs at least one --step to drive the window: " + without +
                      "terminal front end (see boxhost --help)");
    // The space added on both sides makes the name match only as a whole first word, with or
    // without arguments after it.
    const std::string snapshot = std::string(step::snapshotName) + " ";
    for (const auto &text : opts.steps)
        if ((text + " ").rfind(snapshot, 0) == 0 && !BOXHOST_HAS_PICTURE)
            return failed("step \"" + text + "\": " + without +
                          "picture front end and draws no pictures");
    return {};
}

bool isSet(const char *name)
{
    // A variable that is set but empty counts as not set.
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

result<> frontEndAvailable(const options &opts)
{
    TRY(frontEndBuilt(opts));
    if (opts.window) {
        if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
            return {};
        return failed("--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (!opts.steps.empty())
        return {};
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
