/*
 * Prepares the arguments of an execve call: the file to run, the environment strings, and the
 * pointer arrays made from such strings.
 */
#include "execsetup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char **environ;

namespace boxhost {

std::string findOnPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/bin:/usr/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry means the current directory: with "/bin::/opt", the second candidate is
        // "./" + name.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat st {};
        // The file type is checked too, because directories usually pass X_OK.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::vector<std::string> environmentWith(const std::vector<std::string> &extra)
{
    std::vector<std::string> env;
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Names are compared up to the first '=', so "PATHX=1" survives an extra "PATH=/bin".
        bool replaced = false;
        for (const auto &added : extra)
            replaced = replaced || added.substr(0, added.find('=')) == name;
        if (!replaced)
            env.push_back(text);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    // The pointers lead into the caller's strings, so changing texts afterwards can leave them
    // dangling.
    for (auto &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace boxhost
