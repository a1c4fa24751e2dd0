// boxhost parses its options, sets up --var and forks. The child runs the plugin, and the parent
// supervises it.
#include <fcntl.h>

#include <cstdlib>

#include "exitstatus.h"
#include "modules.h"
#include "options.h"
#include "printerror.h"
#include "runplugin.h"
#include "supervisor.h"
#include "vardirectory.h"

using namespace boxhost;

namespace {

// A closed standard stream would be taken by the next descriptor that we open. Standard output
// gets a read-only stand-in, so that writing a dump still fails.
void fillClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(fd, F_GETFD) < 0)
            ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
}

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

Result<> checkFrontEnd(const Options &opts)
{
    const std::string needsSteps = "needs at least one --step to drive the window";
    if (opts.window) {
        if (!hasModule(Module::window))
            return failed("--window: this boxhost was built without the window front end");
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
            return failed(
                "--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else if (opts.steps.empty()) {
        if (!hasModule(Module::terminal))
            return failed(needsSteps + ": this boxhost was built without the terminal front end");
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
            return failed(needsSteps + ", or a terminal to show it on (standard " +
                          (::isatty(STDIN_FILENO) ? "output" : "input") +
                          " is not a terminal; see boxhost --help)");
    }
    for (const Step &each : opts.steps)
        if (each.what() == Step::Kind::snapshot && !hasModule(Module::picture))
            return failed("step \"" + each.description() +
                          "\": this boxhost was built without the picture front end and draws "
                          "no pictures");
    return {};
}

Result<int> run(int argc, char **argv)
{
    Options opts = TRY(parseOptions(argc, argv));
    if (opts.help || opts.version) {
        if (!writeAll(STDOUT_FILENO, opts.help ? usageText() : "boxhost " BOXHOST_VERSION "\n"))
            return failedWithErrno("cannot write to standard output");
        return exitSuccess;
    }
    TRY(checkFrontEnd(opts));
    if (!opts.varDir.empty())
        opts.varDir = TRY(mountVarDirectory(opts));

    Supervisor::Settings how;
    how.usesTerminal = opts.steps.empty() && !opts.window;
    how.killLeftovers = opts.killLeftovers;
    return Supervisor(how).run([&opts] { return runPlugin(opts); });
}

} // namespace

int main(int argc, char **argv)
{
    fillClosedStandardStreams();
    const auto status = run(argc, argv);
    if (!status)
        printError(status.reason());
    return status ? *status : exitUsage;
}
