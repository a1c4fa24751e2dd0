#include "windowrun.h"

#include <csignal>
#include <iostream>
#include <memory>

#include "reaper.h"
#include "signalwatch.h"
#include "windowlibrary.h"

namespace boxhost {
namespace {

// How long the children that are still being ended may take when a round ends.
constexpr int endChildrenMs = 5000;

} // namespace

int runInWindow(const options &opts, const pluginLoader &plugin,
                const std::function<void(int signum)> &endedBy)
{
    // A signal ends the run as on the terminal: the children first, then boxhost.
    signalWatch interrupt(SIGINT, [&endedBy] { endedBy(SIGINT); });
    signalWatch terminate(SIGTERM, [&endedBy] { endedBy(SIGTERM); });
    signalWatch hangUp(SIGHUP, [&endedBy] { endedBy(SIGHUP); });

    windowFrontEnd::settings how;
    how.onEnd = [&endedBy] { endedBy(0); };
    std::string why;
    std::unique_ptr<windowFrontEnd> window = openWindowFrontEnd(how, why);
    if (!window) {
        std::cerr << "boxhost: " << why << std::endl;
        return 2;
    }
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        allReturnedZero = plugin.call() == 0 && allReturnedZero;
        if (round < opts.repeat)
            reaper::instance().finish(endChildrenMs);
    }
    window->close();
    reaper::instance().finish(endChildrenMs);
    return allReturnedZero ? 0 : 1;
}

} // namespace boxhost
