/*
 * Turns texts and callables into boxhost steps, then loads a plugin and calls it while a step
 * driver built from those steps exists. The order matters: the application comes before the plugin
 * is loaded, the driver before the call, and the driver's outcome is read only after the call
 * returns.
 */
#include "pluginrun.h"

#include <stdexcept>

#include "eapplication.h"
#include "pluginloader.h"
#include "stepdriver.h"
#include "waitscale.h"

namespace testsupport {
namespace {

boxhost::step parsed(const std::string &text)
{
    // The throw happens while the caller's step list is being built, so a mistyped step stops the
    // test before runPlugin loads anything.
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
    boxhost::stepDriver::settings how;
    const int boundMs = static_cast<int>(options.timeoutSeconds * 1000);
    // With a wait scale of 2, 5 seconds become 5000 and then 10000 ms. A bound under a millisecond
    // is cut to 0 by the cast, and is raised to 1 here.
    how.timeoutMs = std::max(1, options.widened ? scaledMs(boundMs) : boundMs);
    // The callback writes into result by reference, which holds because result is declared before
    // the driver and so outlives it.
    how.writeDump = [&result](const std::string &line) {
        result.dumps.push_back(nlohmann::json::parse(line));
        return boxhost::result<>();
    };

    const boxhost::stepDriver driver(std::move(list), how);
    if (options.beforeExec)
        options.beforeExec();
    result.returned = plugin->call();
    const auto outcome = driver.outcome();
    result.complete = static_cast<bool>(outcome);
    result.problem = outcome.reason();
    return result;
}

} // namespace testsupport
