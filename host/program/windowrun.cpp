/*
 * Opens the desktop window once, calls the plugin in it for each round, and turns the outcomes
 * into an exit status.
 */
#include "windowrun.h"

#include <iostream>
#include <memory>

#include "reaper.h"
#include "windowlibrary.h"

namespace boxhost {
namespace {

// How long the children that are still being ended may take when a round ends.
constexpr int endChildrenMs = 5000;

} // namespace

int runInWindow(const options &opts, const std::function<int()> &callPlugin,
                const std::function<void(int signum)> &viewerEnded)
{
    windowFrontEnd::settings how;
    how.onEnd = viewerEnded;
    auto opened = openWindowFrontEnd(how);
    if (!opened) {
        std::cerr << "boxhost: " << opened.reason() << std::endl;
        return 2;
    }
    std::unique_ptr<windowFrontEnd> window = std::move(*opened);
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        // callPlugin stands first in the condition, so that an earlier round's failure does not
        // keep later rounds from being called.
        allReturnedZero = callPlugin() == 0 && allReturnedZero;
        if (round < opts.repeat)
            reaper::instance().finish(endChildrenMs);
    }
    // Closed before the last wait, so that the window does not stay up while children are being
    // ended.
    window->close();
    reaper::instance().finish(endChildrenMs);
    return allReturnedZero ? 0 : 1;
}

} // namespace boxhost
