/*
 * Lists the processes by walking the numeric entries of /proc and parsing the stat line of each.
 */
#include "processtable.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace boxhost {

std::vector<processEntry> processTable(bool *readable)
{
    std::vector<processEntry> table;
    DIR *dir = ::opendir("/proc");
    if (readable)
        *readable = dir != nullptr;
    if (!dir)
        return table;
    while (const dirent *entry = ::readdir(dir)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Skips names such as "self", where strtol gives 0 and stops before the end.
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string path = std::string("/proc/") + entry->d_name + "/stat";
        FILE *file = std::fopen(path.c_str(), "re");
        // A process may end between readdir and this open; it is then left out and the walk goes
        // on.
        if (!file)
            continue;
        char line[1024];
        const size_t n = std::fread(line, 1, sizeof line - 1, file);
        std::fclose(file);
        line[n] = '\0';
        // The command name may hold anything, parentheses included; the fields follow the last ')'.
        const char *rest = std::strrchr(line, ')');
        processEntry process;
        process.pid = static_cast<int>(pid);
        // From "12 (a) b) S 1 12" this reads state S, parent 1 and group 12; a line that does not
        // yield all three adds no entry.
        if (rest && std::sscanf(rest + 1, " %c %d %d", &process.state, &process.parent,
                                &process.group) == 3)
            table.push_back(process);
    }
    ::closedir(dir);
    return table;
}

} // namespace boxhost
