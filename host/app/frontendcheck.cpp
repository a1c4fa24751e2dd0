#include "frontendcheck.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "step.h"

namespace boxhost {
namespace {

// Built without its front ends (the box's boxhost), the program has no terminal, window or
// picture painter to load: a run that would need one is refused as bad usage, before anything
// is loaded, rather than failing to find a library half-way through.
constexpr bool hasFrontEnds = BOXHOST_FRONT_ENDS;
constexpr const char *headless = "this boxhost is headless (built without its front ends)";

result<> headlessRefusal(const options &opts)
{
    if (opts.window)
        return failed(std::string("--window: ") + headless + " and shows no desktop window");
    if (opts.steps.empty())
        return failed(std::string("needs at least one --step to drive the window: ") + headless +
                      " and has no terminal to show it on (see boxhost --help)");
    const std::string snapshot = std::string(step::snapshotName) + " ";
    for (const auto &text : opts.steps)
        if (text.rfind(snapshot, 0) == 0 || text == step::snapshotName)
            return failed("step \"" + text + "\": " + headless + " and draws no pictures");
    return {};
}

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

result<> frontEndAvailable(const options &opts)
{
    if (!hasFrontEnds)
        return headlessRefusal(opts);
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
