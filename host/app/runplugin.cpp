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
    notifySupervisor(Notice::Kind::exiting, status);
    ::_exit(status);
}

[[noreturn]] void reportUncaughtException()
{
    try {
        if (const auto exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        notifySupervisor(Notice::Kind::uncaughtException, 0, error.what());
    } catch (...) {
        notifySupervisor(Notice::Kind::uncaughtException, 0, "not a standard exception");
    }
    std::abort();
}

Result<int> runForViewer(const Options &opts, const PluginLoader &plugin)
{
    FrontEnd::Settings how;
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
    const auto screen = TRY(openFrontEnd(opts.window ? Module::window : Module::terminal, how));
    int status = exitSuccess;
    for (int round = 1; round <= opts.repeat; ++round)
        if (plugin.call() != 0)
            status = exitPluginFailed;
    return status;
}

Result<int> runSteps(const Options &opts, const PluginLoader &plugin)
{
    DumpOutput dumps(
        [] { exitEarly(exitBySignal + SIGPIPE, "ended: standard output was closed"); });
    StepDriver::Settings how;
    how.timeoutMs = opts.timeoutMs;
    how.writeDump = [&dumps](const std::string &line) { return dumps.writeLine(line); };
    how.onFailure = [](const std::string &message) { exitEarly(exitIncomplete, message); };
    int status = exitSuccess;
    for (int round = 1; round <= opts.repeat; ++round) {
        if (opts.repeat > 1)
            how.messagePrefix =
                "round " + std::to_string(round) + " of " + std::to_string(opts.repeat) + ": ";
        const StepDriver driver(opts.steps, how);
        if (plugin.call() != 0)
            status = exitPluginFailed;
        if (const auto outcome = driver.outcome(); !outcome) {
            printError(outcome.reason());
            return exitIncomplete;
        }
    }
    return status;
}

Result<int> loadAndRun(const Options &opts)
{
    if (!opts.lang.empty())
        TRY(useLanguage(opts.lang, catalogueDirectory()));
    const eApplication application;
    // A library's constructor runs here, and may hang as well as a step.
    std::ostringstream limit;
    limit << opts.timeoutMs / 1000.0 << " s";
    notifySupervisor(Notice::Kind::deadline, opts.timeoutMs,
                     "loading " + opts.plugin + " took longer than " + limit.str());
    const PluginLoader plugin = TRY(PluginLoader::load(opts.plugin));
    notifySupervisor(Notice::Kind::deadline, 0);
    return opts.steps.empty() ? runForViewer(opts, plugin) : runSteps(opts, plugin);
}

} // namespace

int runPlugin(const Options &opts)
{
    std::set_terminate(reportUncaughtException);
    const auto status = loadAndRun(opts);
    if (!status)
        printError(status.reason());
    return status ? *status : exitUsage;
}

} // namespace boxhost
