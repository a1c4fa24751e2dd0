// Replaces the C library's system(3) for the plugin. The library's version runs every command in
// the caller's process group. There, the jobs of a hung stop script could not be told from a
// script that an earlier command left in the background on purpose.
#include <cstdlib>

#include "printerror.h"
#include "shellcommand.h"

extern "C" int system(const char *command)
{
    if (!command)
        return 1; // A shell is available.
    const auto started = boxhost::ShellCommand::start(command);
    if (started)
        return (*started)->wait();
    boxhost::printError(std::string("cannot start '") + command + "': " + started.reason());
    return -1;
}
