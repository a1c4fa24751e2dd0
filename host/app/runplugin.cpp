/*
 * Loads the plugin and calls its entry once per round, either with a front end open for a viewer
 * or with a driver working through the steps. Setup failures travel back as a failed Result to
 * runPlugin, which prints them and picks the exit status. An ending that comes up while the plugin
 * call is still on the stack leaves through exitEarly instead. Notices keep the supervisor
 * informed of deadlines, exits and uncaught exceptions.
 */
#include "runplugin.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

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
    // _exit() does not flush stdio, so buffered output would be lost without this.
    std::fflush(nullptr);
    if (!message.empty())
        printError(message);
    // Goes after the message: once an exit is announced, the supervisor prints no line of its own
    // for it.
    notifySupervisor(Notice::Kind::exiting, status);
    ::_exit(status);
}

[[noreturn]] void reportUncaughtException()
{
    try {
        // Null when std::terminate was called with no exception in flight; then no text is sent.
        if (const auto exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        notifySupervisor(Notice::Kind::uncaughtException, 0, error.what());
    } catch (...) {
        notifySupervisor(Notice::Kind::uncaughtException, 0, "not a standard exception");
    }
    // The supervisor counts SIGABRT as a crash and adds the text sent above to its message.
    std::abort();
}

Result<int> runForViewer(const Options &options, const PluginLoader &plugin)
{
    FrontEnd::Settings settings;
    settings.runName = std::filesystem::path(options.plugin).filename();
    settings.varDir = options.varDir;
    settings.onEnd = [window = options.window](int signal) {
        if (signal == 0)
            exitEarly(exitSuccess, "");
        if (signal == SIGINT)
            exitEarly(exitBySignal + signal, "ended by Ctrl-C");
        exitEarly(exitBySignal + signal,
                  window ? "ended: the display went away" : "ended: the terminal hung up");
    };
    const auto screen =
        TRY(openFrontEnd(options.window ? Module::window : Module::terminal, settings));
    int status = exitSuccess;
    // A failed round does not stop the later ones: returns of 0, 3 and 0 still end in
    // exitPluginFailed.
    for (int round = 1; round <= options.repeat; ++round)
        if (plugin.call() != 0)
            status = exitPluginFailed;
    return status;
}

Result<int> runSteps(const Options &options, const PluginLoader &plugin)
{
    DumpOutput dumps(
        [] { exitEarly(exitBySignal + SIGPIPE, "ended: standard output was closed"); });
    StepDriver::Settings settings;
    settings.timeoutMs = options.timeoutMs;
    settings.writeDump = [&dumps](const std::string &line) { return dumps.writeLine(line); };
    settings.onFailure = [](const std::string &message) { exitEarly(exitIncomplete, message); };
    int status = exitSuccess;
    for (int round = 1; round <= options.repeat; ++round) {
        if (options.repeat > 1)
            settings.messagePrefix =
                "round " + std::to_string(round) + " of " + std::to_string(options.repeat) + ": ";
        // Made anew for each round and before the call, which blocks until the plugin returns.
        const StepDriver driver(options.steps, settings);
        if (plugin.call() != 0)
            status = exitPluginFailed;
        if (const auto outcome = driver.outcome(); !outcome) {
            printError(outcome.reason());
            // A value, not a failed Result, which runPlugin would turn into exitUsage.
            return exitIncomplete;
        }
    }
    return status;
}

Result<int> loadAndRun(const Options &options)
{
    if (!options.lang.empty())
        TRY(useLanguage(options.lang, catalogueDirectory()));
    const eApplication application;
    // A library's constructor runs here, and may hang as well as a step.
    notifySupervisor(Notice::Kind::deadline, options.timeoutMs,
                     "loading " + options.plugin + " took longer than " +
                         secondsText(options.timeoutMs));
    const PluginLoader plugin = TRY(PluginLoader::load(options.plugin));
    // Zero clears the deadline. Left set at 5000 ms, it would end the run after 5500, the
    // supervisor's slack included, even with a viewer still at the window.
    notifySupervisor(Notice::Kind::deadline, 0);
    return options.steps.empty() ? runForViewer(options, plugin) : runSteps(options, plugin);
}

} // namespace

int runPlugin(const Options &options)
{
    // Set before loading, so that it also covers exceptions from a library's constructors.
    std::set_terminate(reportUncaughtException);
    const auto status = loadAndRun(options);
    if (!status)
        printError(status.reason());
    return status ? *status : exitUsage;
}

} // namespace boxhost
