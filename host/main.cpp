// boxhost's start. A run with --var has the directory laid over /var here, first, in this very
// process (vardirectory.h): nothing else has run yet, no library that may start a thread is
// loaded. Then the program library, loaded on demand, runs the whole run (also --help, --version
// and a command line that does not parse, which the program proper explains).
#include <cstdio>
#include <string>

#include "exitstatus.h"
#include "frontendcheck.h"
#include "options.h"
#include "programentry.h"
#include "runtimelibrary.h"
#include "vardirectory.h"

namespace {

int fail(const std::string &message, int code)
{
    std::fprintf(stderr, "boxhost: %s\n", message.c_str());
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    const auto opts = boxhost::parseOptions(argc, argv);
    const bool laysVar = opts && !opts->help && !opts->version && !opts->varDir.empty();
    if (laysVar) {
        // Told before /var changes, as a run without --var tells it.
        if (auto frontEnd = boxhost::frontEndAvailable(*opts); !frontEnd)
            return fail(frontEnd.reason(), boxhost::exitUsage);
        if (auto laid = boxhost::layVarDirectory(*opts); !laid)
            return fail(laid.reason(), boxhost::exitUsage);
    }
    const auto program = boxhost::runtimeEntryOf<boxhost::programEntryFn>(
        BOXHOST_PROGRAM_LIBRARY, BOXHOST_PROGRAM_LIBRARY_PATH, boxhost::programEntryName,
        boxhost::symbolScope::global);
    if (!program)
        return fail(program.reason(), boxhost::exitUsage);
    return (*program)(argc, argv, laysVar);
}
