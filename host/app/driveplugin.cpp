#include "driveplugin.h"

#include "reaper.h"

namespace boxhost {

driveOutcome drivePlugin(const pluginLoader &plugin, std::vector<step> steps,
                         const stepDriver::settings &how, const std::function<void()> &beforeCall,
                         const std::function<void(stepDriver *driver)> &driving)
{
    // Made before the call: it drives the first window that opens after it is made.
    stepDriver driver(std::move(steps), how);
    if (beforeCall)
        beforeCall();
    driveOutcome outcome;
    if (driving)
        driving(&driver);
    outcome.returned = plugin.call();
    if (driving)
        driving(nullptr);
    // What the window left being ended is gone before anything else runs.
    reaper::instance().finish(endChildrenMs);
    outcome.complete = driver.complete();
    outcome.problem = driver.problem();
    return outcome;
}

} // namespace boxhost
