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
    // The ascending order matters: open() takes the lowest free descriptor, so once the lower ones
    // are filled it lands on fd itself. With 0 open and 1 closed, it returns 1.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(fd, F_GETFD) < 0)
            ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
}

bool isSet(const char *variable)
{
    // A variable set to the empty string counts as unset.
    const char *value = std::getenv(variable);
    return value && *value;
}

Result<> checkFrontEnd(const Options &options)
{
    const std::string needsSteps = "needs at least one --step to drive the window";
    if (options.window) {
        if (!hasModule(Module::window))
            return failed("--window: this boxhost was built without the window front end");
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
            return failed(
                "--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else if (options.steps.empty()) {
        if (!hasModule(Module::terminal))
            return failed(needsSteps + ": this boxhost was built without the terminal front end");
        // Both ends must be terminals, one for keys and one for the screen. The message names the
        // input if both fail, and the output only when the input passed.
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
            return failed(needsSteps + ", or a terminal to show it on (standard " +
                          (::isatty(STDIN_FILENO) ? "output" : "input") +
                          " is not a terminal; see boxhost --help)");
    }
    // Applies with and without --window, so a run is refused before its first step rather than at
    // the snapshot.
    for (const Step &each : options.steps)
        if (each.kind() == Step::Kind::snapshot && !hasModule(Module::picture))
            return failed("step \"" + each.description() +
                          "\": this boxhost was built without the picture front end and draws "
                          "no pictures");
    return {};
}

Result<int> run(int argc, char **argv)
{
    Options options = TRY(parseOptions(argc, argv));
    // Answered ahead of checkFrontEnd(), so help and version work without a display or a terminal.
    if (options.help || options.version) {
        if (!writeAll(STDOUT_FILENO, options.help ? usageText() : "boxhost " BOXHOST_VERSION "\n"))
            return failedWithErrno("cannot write to standard output");
        return exitSuccess;
    }
    // Comes before the mount, so a refused run has set up nothing.
    TRY(checkFrontEnd(options));
    if (!options.varDir.empty())
        options.varDir = TRY(mountVarDirectory(options));

    Supervisor::Settings settings;
    // The same case in which checkFrontEnd() insists on a terminal: neither steps nor a window.
    settings.usesTerminal = options.steps.empty() && !options.window;
    settings.killLeftovers = options.killLeftovers;
    // The lambda may hold options by reference because they live until run() returns; runPlugin()
    // sees varDir as replaced above.
    return Supervisor(settings).run([&options] { return runPlugin(options); });
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede everything that may open a descriptor, option parsing included.
    fillClosedStandardStreams();
    const auto status = run(argc, argv);
    if (!status)
        printError(status.reason());
    // A failure from any stage of run() ends here as exitUsage; otherwise the supervisor's status
    // is passed on.
    return status ? *status : exitUsage;
}
