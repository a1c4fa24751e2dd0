// The program proper: loads one plugin, calls its plugin_exec and drives the window it opens with
// the steps given on the command line, or without steps shows it on the terminal for a viewer to
// use (or in a desktop window). A run with --var reaches it with the directory laid over /var
// already, by boxhost's start (main.cpp).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "driveplugin.h"
#include "dumpoutput.h"
#include "eapplication.h"
#include "endingguard.h"
#include "exitstatus.h"
#include "frontendcheck.h"
#include "frontendloader.h"
#include "keys.h"
#include "language.h"
#include "options.h"
#include "pluginloader.h"
#include "programentry.h"
#include "reaper.h"
#include "step.h"

namespace {

using boxhost::endChildrenMs;
using boxhost::exitIncomplete;
using boxhost::exitUsage;

int fail(const std::string &message, int code)
{
    std::cerr << "boxhost: " << message << std::endl;
    return code;
}

// With several rounds a message says which one went wrong.
std::string inRound(int round, const boxhost::options &opts, const std::string &message)
{
    if (opts.repeat == 1)
        return message;
    return "round " + std::to_string(round) + " of " + std::to_string(opts.repeat) + ": " + message;
}

// How a front end's ending (the viewer's Ctrl-C or Esc, a terminal that hung up, a signal the
// desktop window caught) ends the run: signum 0 is the viewer leaving, no failure.
boxhost::endReason endedBy(int signum)
{
    switch (signum) {
    case 0:
        return {"", 0};
    case SIGINT:
        return {"ended by Ctrl-C", boxhost::exitBySignal + SIGINT};
    case SIGHUP:
        return {"ended: the terminal hung up", boxhost::exitBySignal + SIGHUP};
    default:
        return {std::string("ended by SIG") + sigabbrev_np(signum), boxhost::exitBySignal + signum};
    }
}

// plugin_exec once, with the guard told that a crash meanwhile is the plugin's.
int callPlugin(boxhost::endingGuard &guard, const boxhost::pluginLoader &plugin)
{
    guard.inPlugin(true);
    const int returned = plugin.call();
    guard.inPlugin(false);
    guard.bound(0, {});
    return returned;
}

// Without steps: the window on the terminal, or in a desktop window, with the keyboard as the
// remote, until the viewer has closed it (each time, with --repeat) or ends boxhost.
int runForViewer(const boxhost::options &opts, const boxhost::pluginLoader &plugin,
                 boxhost::endingGuard &guard)
{
    boxhost::frontEnd::settings how;
    how.onEnd = [&guard](int signum) { guard.endHere(endedBy(signum)); };
    how.runName = std::filesystem::path(opts.plugin).filename().string();
    auto opened = boxhost::openFrontEnd(opts.window, how);
    if (!opened)
        return fail(opened.reason(), exitUsage);
    std::unique_ptr<boxhost::frontEnd> screen = std::move(*opened);
    // A terminal is given back, and watched for Ctrl-C, also while the plugin holds the loop.
    const bool onTerminal = screen->keyFd() >= 0;
    if (onTerminal) {
        guard.setGiveBack([&screen] { screen->close(); });
        guard.watchKeys(screen->keyFd());
    }
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        allReturnedZero = callPlugin(guard, plugin) == 0 && allReturnedZero;
        if (round < opts.repeat)
            boxhost::reaper::instance().finish(endChildrenMs);
    }
    // The viewer has the terminal back at once, while the last children are being ended.
    if (onTerminal) {
        guard.watchKeys(-1);
        guard.setGiveBack({});
    }
    screen.reset();
    boxhost::reaper::instance().finish(endChildrenMs);
    return allReturnedZero ? 0 : 1;
}

int runHere(const boxhost::options &opts, const std::vector<boxhost::step> &steps,
            boxhost::endingGuard &guard)
{
    if (!opts.lang.empty())
        if (auto language = boxhost::useLanguage(opts.lang, boxhost::catalogueDir()); !language)
            return fail(language.reason(), exitUsage);

    eApplication application;
    const auto loaded = boxhost::pluginLoader::load(opts.plugin);
    if (!loaded)
        return fail(loaded.reason(), exitUsage);
    const boxhost::pluginLoader &plugin = *loaded;
    if (steps.empty())
        return runForViewer(opts, plugin, guard);

    boxhost::dumpOutput dumps([&guard] {
        guard.endHere({"ended: standard output was closed", boxhost::exitOutputGone});
    });
    // The guard's hooks never outlive what they stop.
    struct hooksCleared {
        boxhost::endingGuard &guard;
        ~hooksCleared() { guard.setHalt({}); }
    } cleared{guard};
    guard.setHalt([&dumps] { dumps.close(); });
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        boxhost::stepDriver::settings how;
        how.timeoutMs = opts.timeoutMs;
        how.dumpTo = &dumps.stream();
        how.onFailure = [&opts, &guard, round](const std::string &message) {
            guard.endHere({inRound(round, opts, message), exitIncomplete});
        };
        how.bound = [&opts, &guard, round](int ms, const std::string &message) {
            guard.bound(ms, inRound(round, opts, message));
        };
        // What this round's window left being ended is gone before the next window opens.
        const auto outcome = boxhost::drivePlugin(plugin, steps, how, {},
                                                  [&guard, &dumps](boxhost::stepDriver *driver) {
                                                      guard.inPlugin(driver != nullptr);
                                                      if (!driver)
                                                          guard.bound(0, {});
                                                      guard.setHalt([driver, &dumps] {
                                                          if (driver)
                                                              driver->halt();
                                                          dumps.close();
                                                      });
                                                  });
        if (!outcome.complete)
            return fail(inRound(round, opts, outcome.problem), exitIncomplete);
        allReturnedZero = allReturnedZero && outcome.returned == 0;
    }
    return allReturnedZero ? 0 : 1;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int boxhostProgram(int argc, char **argv,
                                                                     bool varLaid)
{
    const auto opts = boxhost::parseOptions(argc, argv);
    if (!opts)
        return fail(opts.reason() + " (see boxhost --help)", exitUsage);
    if (opts->help) {
        std::cout << boxhost::usageText(boxhost::step::usage(), boxhost::keyListLines());
        return 0;
    }
    if (opts->version) {
        std::cout << "boxhost " BOXHOST_VERSION "\n";
        return 0;
    }

    std::vector<boxhost::step> steps;
    for (const auto &text : opts->steps) {
        auto parsed = boxhost::step::parse(text);
        if (!parsed)
            return fail(parsed.reason(), exitUsage);
        steps.push_back(std::move(*parsed));
    }
    if (auto frontEnd = boxhost::frontEndAvailable(*opts); !frontEnd)
        return fail(frontEnd.reason(), exitUsage);

    // boxhost's start lays a --var run's directory over /var; one that has not came here past it.
    if (!opts->varDir.empty() && !varLaid)
        return fail("--var is set up by the boxhost program, not by its library", exitUsage);
    // The watchdog's thread is boxhost's own: when it cannot be made (short of memory), that is
    // boxhost's failure, said in one line, not an exception nobody catches.
    std::optional<boxhost::endingGuard> guard;
    try {
        guard.emplace();
    } catch (const std::system_error &error) {
        return fail(std::string("cannot start its watchdog thread: ") + error.what(),
                    boxhost::exitThreadRefused);
    }
    const int status = runHere(*opts, steps, *guard);
    guard->leaving();
    return status;
}
