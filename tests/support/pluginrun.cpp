/*
 * Turns a list of steps into one driven run of a plugin inside this process. Step texts are parsed
 * when a StepItem is built, so a malformed one throws before runPlugin() starts. runPlugin() makes
 * sure of the application, loads the library and sets up the driver before it enters the plugin;
 * the outcome is read once that call has returned.
 */
#include "pluginrun.h"

#include <stdexcept>

#include "eapplication.h"
#include "pluginloader.h"
#include "stepdriver.h"
#include "waitscale.h"

namespace testsupport {
namespace {

boxhost::Step parsed(const std::string &text)
{
    auto made = boxhost::Step::parse(text);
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

StepItem::StepItem(const char *text) : m_value(parsed(text)) {}
StepItem::StepItem(const std::string &text) : m_value(parsed(text)) {}

boxhost::Step act(std::string description, std::function<void(eWidget &window)> fn)
{
    return boxhost::Step::act(std::move(description), std::move(fn));
}

boxhost::Step until(std::string description, std::function<bool(eWidget &window)> fn)
{
    return boxhost::Step::until(std::move(description), std::move(fn));
}

RunResult runPlugin(const std::string &path, const std::vector<StepItem> &steps,
                    const RunOptions &options)
{
    RunResult result;
    ensureApplication();
    const auto plugin = boxhost::PluginLoader::load(path);
    // No step runs after a failed load: returned stays -1 and complete stays false.
    if (!plugin) {
        result.loadError = plugin.reason();
        result.problem = plugin.reason();
        return result;
    }
    result.loaded = true;

    std::vector<boxhost::Step> list;
    list.reserve(steps.size());
    for (const auto &item : steps)
        list.push_back(item.get());
    boxhost::StepDriver::Settings settings;
    const int boundMs = static_cast<int>(options.timeoutSeconds * 1000);
    // With widened off, 0.0004 s truncates to 0 ms and is raised to 1.
    settings.timeoutMs = std::max(1, options.widened ? scaledMs(boundMs) : boundMs);
    // Holds result by reference, which works because result is declared before the driver and so
    // outlives it.
    settings.writeDump = [&result](const std::string &line) {
        result.dumps.push_back(nlohmann::json::parse(line));
        return boxhost::Result<>();
    };

    // Built before beforeExec runs, so a limit lowered there does not hit the loading or this
    // setup.
    const boxhost::StepDriver driver(std::move(list), settings);
    if (options.beforeExec)
        options.beforeExec();
    result.returned = plugin->call();
    const auto outcome = driver.outcome();
    result.complete = static_cast<bool>(outcome);
    result.problem = outcome.reason();
    return result;
}

} // namespace testsupport
