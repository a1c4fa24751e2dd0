/*
 * Turns the stat files under /proc into process entries and follows their parent links to find
 * what descends from the calling process. The descendant search works on one table gathered
 * beforehand, entry by entry. Processes may come and go meanwhile, so that table is no atomic
 * snapshot.
 */
#include "processtable.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "descriptor.h"

namespace boxhost {
namespace {

bool hasChildren()
{
    siginfo_t info{};
    // WNOWAIT leaves an exited child waitable. With WNOHANG the call succeeds even if none has
    // exited; without children it fails with ECHILD.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

} // namespace

std::optional<ProcessEntry> readProcess(int pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char line[256] = {};
    if (!file || ::read(file.get(), line, sizeof line - 1) <= 0)
        return std::nullopt;
    // The command name may contain parentheses, so the fields follow the last one. See proc(5).
    const auto nameEnd = std::string_view(line).rfind(')');
    ProcessEntry process;
    process.pid = pid;
    // For "7 (a) b) S 1 7" this yields state S, parent 1, group 7.
    if (nameEnd == std::string_view::npos ||
        std::sscanf(line + nameEnd, ") %c %d %d", &process.state, &process.parent,
                    &process.group) != 3)
        return std::nullopt;
    return process;
}

std::vector<ProcessEntry> processTable()
{
    std::vector<ProcessEntry> table;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; entry != end;
         entry.increment(error)) {
        // A name such as "self" gives 0 and is skipped.
        const int pid = std::atoi(entry->path().filename().c_str());
        if (const auto process = pid > 0 ? readProcess(pid) : std::nullopt)
            table.push_back(*process);
    }
    return table;
}

std::vector<ProcessEntry> descendants(const std::set<int> &spared)
{
    if (!hasChildren())
        return {};
    const std::vector<ProcessEntry> table = processTable();
    std::vector<ProcessEntry> found;
    std::vector<int> parents = {::getpid()};
    // The list grows during the walk, and push_back may reallocate, hence an index.
    for (std::size_t next = 0; next < parents.size(); ++next) {
        for (const ProcessEntry &process : table) {
            if (process.parent != parents[next] || spared.count(process.pid))
                continue;
            // Queued before the state check, so the search continues below a zombie too.
            parents.push_back(process.pid);
            if (process.alive())
                found.push_back(process);
        }
    }
    return found;
}

} // namespace boxhost
