// boxhost: loads one plugin, calls its plugin_exec and drives the window it opens with the steps
// given on the command line, or without steps shows it on the terminal for a viewer to use; with
// --var it first starts itself again with a directory over /var.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driveplugin.h"
#include "dumpoutput.h"
#include "eapplication.h"
#include "endingguard.h"
#include "exitstatus.h"
#include "language.h"
#include "options.h"
#include "pluginloader.h"
#include "reaper.h"
#include "sandbox.h"
#include "step.h"
#include "terminallibrary.h"
#include "windowlibrary.h"
#include "windowrun.h"

namespace {

using boxhost::endChildrenMs;
using boxhost::exitIncomplete;
using boxhost::exitUsage;

// Set by the boxhost outside the sandbox for the one inside, to its own process id: the inside
// one ends its run when its parent, bubblewrap, is gone.
constexpr const char *outerMarker = "BOXHOST_OUTER_PID";

int fail(const std::string &message, int code)
{
    std::cerr << "boxhost: " << message << std::endl;
    return code;
}

// The same run once more, inside the sandbox: everything but --var, with the plugin's path
// made absolute.
std::vector<std::string> innerCommand(const boxhost::options &opts)
{
    std::vector<std::string> argv = {boxhost::sandbox::executablePath(), "--timeout",
                                     opts.timeoutText};
    if (!opts.lang.empty())
        argv.insert(argv.end(), {"--lang", opts.lang});
    if (opts.repeat != 1)
        argv.insert(argv.end(), {"--repeat", std::to_string(opts.repeat)});
    if (opts.window)
        argv.push_back("--window");
    for (const auto &text : opts.steps) {
        argv.push_back("--step");
        argv.push_back(text);
    }
    argv.push_back("--");
    argv.push_back(std::filesystem::absolute(opts.plugin).string());
    return argv;
}

// A picture's file is named as the caller sees it, but inside the sandbox /var is DIR: the path
// is made absolute for the inner run, and one below /var is refused, since the picture would land
// in DIR instead of where the caller looks.
boxhost::result<> snapshotsForInside(boxhost::options &opts,
                                     const std::vector<boxhost::step> &steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].what() != boxhost::step::kind::snapshot)
            continue;
        std::error_code ec;
        const auto given = std::filesystem::absolute(steps[i].text(), ec).lexically_normal();
        auto file = std::filesystem::weakly_canonical(given, ec);
        if (ec)
            file = given;
        const auto below = file.lexically_relative("/var");
        if (!below.empty() && *below.begin() != "..")
            return boxhost::failed("step \"" + opts.steps[i] + "\": with --var, /var is " +
                                   opts.varDir + " inside; write the picture outside /var");
        opts.steps[i] = "snapshot " + file.string();
    }
    return {};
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

// Without steps: the window on the terminal and the keyboard as the remote, until the viewer
// has closed it (each time, with --repeat) or ends boxhost.
int runOnTerminal(const boxhost::options &opts, const boxhost::pluginLoader &plugin,
                  boxhost::endingGuard &guard)
{
    boxhost::terminalSession::settings how;
    how.onEnd = [&guard](int signum) { guard.endHere(endedBy(signum)); };
    how.runName = std::filesystem::path(opts.plugin).filename().string();
    auto opened = boxhost::openTerminalFrontEnd(how);
    if (!opened)
        return fail(opened.reason(), exitUsage);
    std::unique_ptr<boxhost::terminalSession> screen = std::move(*opened);
    guard.setGiveBack([&screen] { screen->close(); });
    guard.watchKeys(screen->keyFd());
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        allReturnedZero = callPlugin(guard, plugin) == 0 && allReturnedZero;
        if (round < opts.repeat)
            boxhost::reaper::instance().finish(endChildrenMs);
    }
    // The viewer has the terminal back at once, while the last children are being ended.
    guard.watchKeys(-1);
    guard.setGiveBack({});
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
        return opts.window ? boxhost::runInWindow(
                                 opts, [&guard, &plugin] { return callPlugin(guard, plugin); },
                                 [&guard] { guard.endHere(endedBy(0)); })
                           : runOnTerminal(opts, plugin, guard);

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

// Inside the sandbox: the run ends, as by SIGTERM, when bubblewrap goes, which it does when the
// outer boxhost is killed. False when bubblewrap has gone already.
bool endWithSandbox()
{
    const char *outer = std::getenv(outerMarker);
    if (!outer)
        return true;
    const std::string outerPid = outer;
    // Nothing the plugin starts is to inherit it, nor the ignored signals bubblewrap had.
    unsetenv(outerMarker);
    for (int signum : {SIGINT, SIGTERM, SIGHUP})
        ::signal(signum, SIG_DFL);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Our parent must still be the bubblewrap the outer boxhost started.
    std::ifstream stat("/proc/" + std::to_string(getppid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    std::istringstream fields(close == std::string::npos ? std::string() : line.substr(close + 1));
    std::string state;
    std::string parent;
    fields >> state >> parent;
    return parent == outerPid;
}

} // namespace

int main(int argc, char **argv)
{
    if (!endWithSandbox())
        return fail("the boxhost that started this one has gone", boxhost::exitBySignal + SIGTERM);
    const auto opts = boxhost::parseOptions(argc, argv);
    if (!opts)
        return fail(opts.reason() + " (see boxhost --help)", exitUsage);
    if (opts->help) {
        std::cout << boxhost::usageText();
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
    if (opts->window)
        if (auto display = boxhost::displayNamed(); !display)
            return fail(display.reason(), exitUsage);
    if (steps.empty() && !opts->window)
        if (auto terminal = boxhost::terminalAvailable(); !terminal)
            return fail("needs at least one --step to drive the window, or a terminal to show it "
                        "on (" +
                            terminal.reason() + "; see boxhost --help)",
                        exitUsage);

    if (!opts->varDir.empty()) {
        boxhost::options inside = *opts;
        if (auto placed = snapshotsForInside(inside, steps); !placed)
            return fail(placed.reason(), exitUsage);
        // Killed, this boxhost takes bubblewrap with it, and the inner one ends its run.
        const auto status = boxhost::sandbox(opts->varDir, true, true)
                                .run(innerCommand(inside),
                                     {std::string(outerMarker) + "=" + std::to_string(getpid())});
        return status ? *status : fail(status.reason(), exitUsage);
    }
    boxhost::endingGuard guard;
    const int status = runHere(*opts, steps, guard);
    guard.leaving();
    return status;
}
