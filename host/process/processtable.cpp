#include "processtable.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace boxhost {
namespace {

// A pid from a /proc directory name, or 0 for any other name.
int pidNamed(const char *name)
{
    char *end = nullptr;
    const long pid = std::strtol(name, &end, 10);
    return pid > 0 && *end == '\0' ? static_cast<int>(pid) : 0;
}

// The numbered entries of a /proc directory; readable tells whether it could be opened.
std::vector<int> numberedEntries(const std::string &path, bool &readable)
{
    std::vector<int> numbers;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.c_str()), ::closedir);
    readable = dir != nullptr;
    if (!dir)
        return numbers;
    while (const dirent *entry = ::readdir(dir.get()))
        if (const int number = pidNamed(entry->d_name))
            numbers.push_back(number);
    return numbers;
}

// A small /proc file whole (they are generated on reading, so one read may not be all of it).
std::optional<std::string> readSmallFile(const std::string &path)
{
    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "re"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string text;
    char chunk[1024];
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, file.get()))
        text.append(chunk, n);
    return text;
}

} // namespace

std::optional<processEntry> readProcess(int pid)
{
    if (pid <= 0)
        return std::nullopt;
    const auto line = readSmallFile("/proc/" + std::to_string(pid) + "/stat");
    if (!line)
        return std::nullopt;
    // The command name may hold anything, parentheses included; the fields follow the last ')'.
    const auto close = line->rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    processEntry process;
    process.pid = pid;
    if (std::sscanf(line->c_str() + close + 1, " %c %d %d", &process.state, &process.parent,
                    &process.group) != 3)
        return std::nullopt;
    return process;
}

std::optional<std::vector<int>> childrenOf(int pid)
{
    const std::string base = "/proc/" + std::to_string(pid) + "/task/";
    bool readable = false;
    const std::vector<int> tasks = numberedEntries(base, readable);
    if (!readable)
        return std::nullopt;
    std::vector<int> children;
    for (int task : tasks) {
        const auto list = readSmallFile(base + std::to_string(task) + "/children");
        if (!list) {
            // A thread that has just ended takes its file with it; a kernel without the
            // files has none for any thread.
            if (::access((base + std::to_string(task)).c_str(), F_OK) == 0)
                return std::nullopt;
            continue;
        }
        const char *at = list->c_str();
        char *end = nullptr;
        for (long child = std::strtol(at, &end, 10); end != at; child = std::strtol(at, &end, 10)) {
            children.push_back(static_cast<int>(child));
            at = end;
        }
    }
    return children;
}

std::optional<std::vector<processEntry>> descendants()
{
    const int self = static_cast<int>(::getpid());
    std::vector<processEntry> found;
    std::set<int> seen = {self};
    std::vector<int> parents;
    // A process that ends while the tree is walked hands its children to this one (the
    // subreaper) after this one's own list was read: that list is read again at the end, until
    // it holds nothing new.
    for (bool grew = true; grew;) {
        grew = false;
        parents.assign(1, self);
        for (size_t next = 0; next < parents.size(); ++next) {
            const auto children = childrenOf(parents[next]);
            if (!children) {
                // One that has gone since it was listed has no children to list either.
                if (next == 0 || readProcess(parents[next]))
                    return std::nullopt;
                continue;
            }
            for (int child : *children) {
                if (!seen.insert(child).second)
                    continue;
                grew = true;
                if (const auto process = readProcess(child)) {
                    found.push_back(*process);
                    parents.push_back(child);
                }
            }
        }
    }
    return found;
}

std::vector<processEntry> processTable(bool *readable)
{
    std::vector<processEntry> table;
    bool opened = false;
    for (int pid : numberedEntries("/proc", opened))
        if (const auto process = readProcess(pid))
            table.push_back(*process);
    if (readable)
        *readable = opened;
    return table;
}

} // namespace boxhost
