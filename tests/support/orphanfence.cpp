#include "orphanfence.h"

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {

bool adopted = false;

// Collects every child that has ended; true while some child is left.
bool childrenLeft()
{
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended > 0)
            continue;
        if (ended < 0 && errno == EINTR)
            continue;
        return ended == 0;
    }
}

// The children of this process now, from every thread's list (a child belongs to the thread
// that started it).
std::vector<int> children()
{
    std::vector<int> pids;
    std::error_code ec;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream list(task.path() / "children");
        for (int pid = 0; list >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

std::string commandOf(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string command((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char &c : command)
        if (c == '\0')
            c = ' ';
    while (!command.empty() && command.back() == ' ')
        command.pop_back();
    return command;
}

} // namespace

bool adoptOrphans()
{
    adopted = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    return adopted;
}

bool orphansAdopted()
{
    return adopted;
}

std::vector<std::string> endLeftoverChildren(double boundSeconds)
{
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(boundSeconds));
    while (childrenLeft()) {
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Killing a child hands its own children to this process: go on until none is left.
    std::vector<std::string> left;
    std::set<int> killed;
    while (childrenLeft()) {
        for (const int pid : children()) {
            if (!killed.insert(pid).second)
                continue;
            std::ostringstream line;
            line << pid << ' ' << commandOf(pid);
            left.push_back(line.str());
            ::kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return left;
}

} // namespace testsupport
