#include "runplugin.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>

#include "dumpoutput.h"
#include "eapplication.h"
#include "exitstatus.h"
#include "language.h"
#include "modules.h"
#include "notice.h"
#include "pluginloader.h"
#include "printerror.h"
#include "stepdriver.h"

namespace boxhost {
namespace {

// Exits without unwinding, because the plugin's window may be on the stack. The supervisor then
// kills the commands that still run.
[[noreturn]] void exitEarly(int status, const std::string &message)
{
    std::fflush(nullptr);
    if (!message.empty())
        printError(message);
    notifySupervisor(notice::kind::exiting, status);
    ::_exit(status);
}

[[noreturn]] void reportUncaughtException()
{
    try {
        if (const auto exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        notifySupervisor(notice::kind::uncaughtException, 0, error.what());
    } catch (...) {
        notifySupervisor(notice::kind::uncaughtException, 0, "not a standard exception");
    }
    std::abort();
}

result<int> runForViewer(const options &opts, const pluginLoader &plugin)
{
    frontEnd::settings how;
    how.runName = std::filesystem::path(opts.plugin).filename();
    how.varDir = opts.varDir;
    how.onEnd = [window = opts.window](int signal) {
        if (signal == 0)
            exitEarly(exitSuccess, "");
        if (signal == SIGINT)
            exitEarly(exitBySignal + signal, "ended by Ctrl-C");
        exitEarly(exitBySignal + signal,
                  window ? "ended: the display went away" : "ended: the terminal hung up");
    };
    const auto screen = TRY(openFrontEnd(opts.window ? module::window : module::terminal, how));
    int status = exitSuccess;
    for (int round = 1; round <= opts.repeat; ++round)
        if (plugin.call() != 0)
            status = exitPluginFailed;
    return status;
}

result<int> runSteps(const options &opts, const pluginLoader &plugin)
{
    dumpOutput dumps(
        [] { exitEarly(exitBySignal + SIGPIPE, "ended: standard output was closed"); });
    stepDriver::settings how;
    how.timeoutMs = opts.timeoutMs;
    how.writeDump = [&dumps](const std::string &line) { return dumps.writeLine(line); };
    how.onFailure = [](const std::string &message) { exitEarly(exitIncomplete, message); };
    int status = exitSuccess;
    for (int round = 1; round <= opts.repeat; ++round) {
        if (opts.repeat > 1)
            how.messagePrefix =
                "round " + std::to_string(round) + " of " + std::to_string(opts.repeat) + ": ";
        const stepDriver driver(opts.steps, how);
        if (plugin.call() != 0)
            status = exitPluginFailed;
        if (const auto outcome = driver.outcome(); !outcome) {
            printError(outcome.reason());
            return exitIncomplete;
        }
    }
    return status;
}

result<int> loadAndRun(const options &opts)
{
    if (!opts.lang.empty())
        TRY(useLanguage(opts.lang, catalogueDirectory()));
    const eApplication application;
    // A library's constructor runs here, and may hang as well as a step.
    std::ostringstream limit;
    limit << opts.timeoutMs / 1000.0 << " s";
    notifySupervisor(notice::kind::deadline, opts.timeoutMs,
                     "loading " + opts.plugin + " took longer than " + limit.str());
    const pluginLoader plugin = TRY(pluginLoader::load(opts.plugin));
    notifySupervisor(notice::kind::deadline, 0);
    return opts.steps.empty() ? runForViewer(opts, plugin) : runSteps(opts, plugin);
}

} // namespace

int runPlugin(const options &opts)
{
    std::set_terminate(reportUncaughtException);
    const auto status = loadAndRun(opts);
    if (!status)
        printError(status.reason());
    return status ? *status : exitUsage;
}

} // namespace boxhost
