// boxhost's launcher. A run with --var is laid into its sandbox from here, with glibmm's loop
// alone to wait on: bubblewrap lays the directory over /var and starts this program again
// without --var, and only that inner boxhost loads the toolkit and the plugin. Every other
// command line (also --help, --version and one that does not parse, which the program proper
// explains) is run by the program library, in this process.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "executablepath.h"
#include "exitstatus.h"
#include "frontendcheck.h"
#include "options.h"
#include "programentry.h"
#include "runtimelibrary.h"
#include "sandbox.h"
#include "step.h"

namespace {

int fail(const std::string &message, int code)
{
    std::fprintf(stderr, "boxhost: %s\n", message.c_str());
    return code;
}

// The same run once more, inside the sandbox: everything but --var, with the plugin's path
// made absolute.
std::vector<std::string> innerCommand(const boxhost::options &opts)
{
    std::vector<std::string> argv = {boxhost::executablePath(), "--timeout", opts.timeoutText};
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
// in DIR instead of where the caller looks. A step is read here by its name alone (the name, one
// blank, the file); the boxhost inside reads every step and refuses what does not parse.
boxhost::result<> snapshotsForInside(boxhost::options &opts)
{
    const std::string head = std::string(boxhost::step::snapshotName) + " ";
    for (auto &text : opts.steps) {
        if (text.rfind(head, 0) != 0 || text.size() == head.size())
            continue;
        std::error_code ec;
        const auto given =
            std::filesystem::absolute(text.substr(head.size()), ec).lexically_normal();
        auto file = std::filesystem::weakly_canonical(given, ec);
        if (ec)
            file = given;
        const auto below = file.lexically_relative("/var");
        if (!below.empty() && *below.begin() != "..")
            return boxhost::failed("step \"" + text + "\": with --var, /var is " + opts.varDir +
                                   " inside; write the picture outside /var");
        text = head + file.string();
    }
    return {};
}

int runInSandbox(boxhost::options opts)
{
    if (auto frontEnd = boxhost::frontEndAvailable(opts); !frontEnd)
        return fail(frontEnd.reason(), boxhost::exitUsage);
    if (auto placed = snapshotsForInside(opts); !placed)
        return fail(placed.reason(), boxhost::exitUsage);
    // Killed, this process takes bubblewrap with it, and the inner boxhost ends its run.
    const auto status = boxhost::sandbox(opts.varDir, true, true)
                            .run(innerCommand(opts), {std::string(boxhost::outerPidVariable) + "=" +
                                                      std::to_string(getpid())});
    return status ? *status : fail(status.reason(), boxhost::exitUsage);
}

} // namespace

int main(int argc, char **argv)
{
    const auto opts = boxhost::parseOptions(argc, argv);
    if (opts && !opts->help && !opts->version && !opts->varDir.empty())
        return runInSandbox(*opts);
    const auto program = boxhost::runtimeEntryOf<boxhost::programEntryFn>(
        BOXHOST_PROGRAM_LIBRARY, BOXHOST_PROGRAM_LIBRARY_PATH, boxhost::programEntryName,
        boxhost::symbolScope::global);
    if (!program)
        return fail(program.reason(), boxhost::exitUsage);
    return (*program)(argc, argv);
}
