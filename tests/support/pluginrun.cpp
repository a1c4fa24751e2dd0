#include "pluginrun.h"

#include <sstream>
#include <stdexcept>

#include "driveplugin.h"
#include "eapplication.h"
#include "waitscale.h"

namespace testsupport {
namespace {

boxhost::step parsed(const std::string &text)
{
    auto made = boxhost::step::parse(text);
    if (!made)
        throw std::invalid_argument(made.reason());
    return std::move(*made);
}

void ensureApplication()
{
    if (eApp)
        return;
    // Deliberately never deleted: the host has one main loop for the life of the process, and
    // plugins may leave sources on it that outlive a run.
    static eApplication *application = new eApplication;
    (void)application;
}

} // namespace

stepItem::stepItem(const char *text) : value(parsed(text)) {}
stepItem::stepItem(const std::string &text) : value(parsed(text)) {}

boxhost::step act(std::string description, std::function<void(eWidget &window)> fn)
{
    return boxhost::step::act(std::move(description), std::move(fn));
}

boxhost::step until(std::string description, std::function<bool(eWidget &window)> fn)
{
    return boxhost::step::until(std::move(description), std::move(fn));
}

runResult runPlugin(const std::string &path, const std::vector<stepItem> &steps,
                    const runOptions &options)
{
    runResult result;
    ensureApplication();
    const auto plugin = boxhost::pluginLoader::load(path);
    if (!plugin) {
        result.loadError = plugin.reason();
        result.problem = plugin.reason();
        return result;
    }
    result.loaded = true;

    std::vector<boxhost::step> list;
    for (const auto &item : steps)
        list.push_back(item.get());
    std::ostringstream dumped;
    boxhost::stepDriver::settings how;
    const int boundMs = static_cast<int>(options.timeoutSeconds * 1000);
    how.timeoutMs = std::max(1, options.widened ? scaledMs(boundMs) : boundMs);
    how.dumpTo = &dumped;
    // The driver closes the window after a failure; the plugin's own loop end then tidies up.
    how.onFailure = [](const std::string &) {};

    const auto outcome = boxhost::drivePlugin(*plugin, std::move(list), how, options.beforeExec);
    result.returned = outcome.returned;
    result.complete = outcome.complete;
    result.problem = outcome.problem;

    std::istringstream lines(dumped.str());
    std::string line;
    while (std::getline(lines, line))
        result.dumps.push_back(nlohmann::json::parse(line));
    return result;
}

} // namespace testsupport
