// boxhost: loads one plugin, calls its plugin_exec and drives the window it opens with the steps
// given on the command line, or without steps shows it on the terminal for a viewer to use; with
// --var it first starts itself again with a directory over /var.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driveplugin.h"
#include "eapplication.h"
#include "language.h"
#include "options.h"
#include "pluginloader.h"
#include "reaper.h"
#include "sandbox.h"
#include "step.h"
#include "terminalfrontend.h"
#include "windowlibrary.h"
#include "windowrun.h"

namespace {

using boxhost::endChildrenMs;

constexpr int exitUsage = 2;
constexpr int exitIncomplete = 3;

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
bool snapshotsForInside(boxhost::options &opts, const std::vector<boxhost::step> &steps,
                        std::string &error)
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
        if (!below.empty() && *below.begin() != "..") {
            error = "step \"" + opts.steps[i] + "\": with --var, /var is " + opts.varDir +
                    " inside; write the picture outside /var";
            return false;
        }
        opts.steps[i] = "snapshot " + file.string();
    }
    return true;
}

[[noreturn]] void giveUp(const std::string &message)
{
    std::cerr << "boxhost: " << message << std::endl;
    boxhost::reaper::instance().endAll(endChildrenMs);
    std::cout.flush();
    std::fflush(stdout);
    std::cerr.flush();
    // The plugin's window is still on the stack of plugin_exec: leave without unwinding it.
    _exit(exitIncomplete);
}

// With several rounds a message says which one went wrong.
std::string inRound(int round, const boxhost::options &opts, const std::string &message)
{
    if (opts.repeat == 1)
        return message;
    return "round " + std::to_string(round) + " of " + std::to_string(opts.repeat) + ": " + message;
}

// Ctrl-C or a signal, or with 0 the viewer leaving (Esc): the plugin's window is still on the
// stack of plugin_exec, so leave without unwinding it, once its children are ended. Leaving is
// no failure: it ends the run as a clean close does.
[[noreturn]] void endedBy(int signum)
{
    if (signum == 0) {
        boxhost::reaper::instance().endAll(endChildrenMs);
        std::cout.flush();
        std::fflush(stdout);
        std::cerr.flush();
        _exit(0);
    }
    std::cerr << "boxhost: ended by " << (signum == SIGINT ? "Ctrl-C" : strsignal(signum))
              << std::endl;
    boxhost::reaper::instance().endAll(endChildrenMs);
    std::cerr.flush();
    _exit(128 + signum);
}

// Without steps: the window on the terminal and the keyboard as the remote, until the viewer
// has closed it (each time, with --repeat) or ends boxhost.
int runOnTerminal(const boxhost::options &opts, const boxhost::pluginLoader &plugin)
{
    std::optional<boxhost::terminalFrontEnd> screen;
    try {
        boxhost::terminalFrontEnd::settings how;
        how.onEnd = endedBy;
        screen.emplace(how);
    } catch (const std::exception &problem) {
        return fail(problem.what(), exitUsage);
    }
    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        allReturnedZero = plugin.call() == 0 && allReturnedZero;
        if (round < opts.repeat)
            boxhost::reaper::instance().finish(endChildrenMs);
    }
    // The viewer has the terminal back at once, while the last children are being ended.
    screen.reset();
    boxhost::reaper::instance().finish(endChildrenMs);
    return allReturnedZero ? 0 : 1;
}

int runHere(const boxhost::options &opts, const std::vector<boxhost::step> &steps)
{
    std::string error;
    if (!opts.lang.empty() && !boxhost::useLanguage(opts.lang, boxhost::catalogueDir(), error))
        return fail(error, exitUsage);

    eApplication application;
    boxhost::pluginLoader plugin(opts.plugin);
    if (!plugin.ok())
        return fail(plugin.error(), exitUsage);
    if (steps.empty())
        return opts.window ? boxhost::runInWindow(opts, plugin, endedBy)
                           : runOnTerminal(opts, plugin);

    bool allReturnedZero = true;
    for (int round = 1; round <= opts.repeat; ++round) {
        boxhost::stepDriver::settings how;
        how.timeoutMs = opts.timeoutMs;
        how.onFailure = [&opts, round](const std::string &message) {
            giveUp(inRound(round, opts, message));
        };
        // What this round's window left being ended is gone before the next window opens.
        const auto outcome = boxhost::drivePlugin(plugin, steps, how);
        std::cout.flush();
        if (!outcome.complete)
            return fail(inRound(round, opts, outcome.problem), exitIncomplete);
        allReturnedZero = allReturnedZero && outcome.returned == 0;
    }
    return allReturnedZero ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const auto opts = boxhost::parseOptions(argc, argv, error);
    if (!opts)
        return fail(error + " (see boxhost --help)", exitUsage);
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
        auto parsed = boxhost::step::parse(text, error);
        if (!parsed)
            return fail(error, exitUsage);
        steps.push_back(std::move(*parsed));
    }
    if (opts->window && !boxhost::displayNamed(error))
        return fail(error, exitUsage);
    if (steps.empty() && !opts->window && !boxhost::terminalFrontEnd::available(error))
        return fail("needs at least one --step to drive the window, or a terminal to show it on (" +
                        error + "; see boxhost --help)",
                    exitUsage);

    if (!opts->varDir.empty()) {
        boxhost::options inside = *opts;
        if (!snapshotsForInside(inside, steps, error))
            return fail(error, exitUsage);
        const auto outcome = boxhost::sandbox(opts->varDir).run(innerCommand(inside));
        if (!outcome.ran)
            return fail(outcome.error, exitUsage);
        return outcome.status;
    }
    return runHere(*opts, steps);
}
