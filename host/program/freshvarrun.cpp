/*
 * Makes a temporary directory, runs this executable again through the sandbox with it, and removes
 * it before looking at the outcome, so it goes after a failed start too.
 */
#include "freshvarrun.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "sandbox.h"

namespace boxhost {

int runAgainInFreshVar(int argc, char **argv, const std::string &marker,
                       const std::string &dirPrefix, const std::string &who)
{
    const std::string pattern = std::string(g_get_tmp_dir()) + "/" + dirPrefix + "-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-ended buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::cerr << who << ": cannot create a directory like " << pattern << std::endl;
        return 1;
    }
    const std::string dir = name.data();

    std::vector<std::string> command = {sandbox::executablePath()};
    command.insert(command.end(), argv + 1, argv + argc);
    // The inner run dies with whoever runs us (a test runner's timeout kills only this process).
    const auto outcome = sandbox(dir, true).run(command, {marker + "=" + dir});

    std::error_code ec;
    // A failed removal only sets ec, which is not read, so the inner run's status still gets
    // returned.
    std::filesystem::remove_all(dir, ec);
    if (!outcome.ran) {
        std::cerr << who << ": " << outcome.error << std::endl;
        return 1;
    }
    return outcome.status;
}

} // namespace boxhost
