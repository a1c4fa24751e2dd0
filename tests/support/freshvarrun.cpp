#include "freshvarrun.h"

#include <glib.h>
#include <sys/stat.h>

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
    std::filesystem::remove_all(dir, ec);
    if (!outcome.ran) {
        std::cerr << who << ": " << outcome.error << std::endl;
        return 1;
    }
    return outcome.status;
}

bool privateVarInPlace(const std::string &marker)
{
    const char *dir = std::getenv(marker.c_str());
    if (!dir || !*dir)
        return false;
    std::error_code ec;
    const auto named = std::filesystem::canonical(dir, ec);
    if (ec || named == "/var")
        return false;
    struct stat given {};
    struct stat var {};
    return ::stat(named.c_str(), &given) == 0 && ::stat("/var", &var) == 0 &&
           given.st_dev == var.st_dev && given.st_ino == var.st_ino;
}

int enterFreshVar(int argc, char **argv, const std::string &marker, const std::string &dirPrefix,
                  const std::string &who)
{
    if (!std::getenv(marker.c_str()))
        return runAgainInFreshVar(argc, argv, marker, dirPrefix, who);
    if (!privateVarInPlace(marker)) {
        std::cerr << who << ": " << marker
                  << " is set, but /var is not the private directory it names; refusing to "
                     "run against this machine's /var"
                  << std::endl;
        return 1;
    }
    return -1;
}

} // namespace boxhost
