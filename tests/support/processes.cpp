#include "processes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {
namespace {

// From /proc/PID/stat: the state letter and the process group. The command name may hold
// blanks and parentheses, so fields are counted from its last ')'.
bool readStat(int pid, char &state, int &pgid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return false;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    std::istringstream fields(line.substr(close + 1));
    int parent = 0;
    return static_cast<bool>(fields >> state >> parent >> pgid);
}

// A zombie has exited, only nobody has collected it yet; X is a process on its way out.
bool running(char state)
{
    return state != 'Z' && state != 'X';
}

} // namespace

std::vector<int> processIds()
{
    std::vector<int> pids;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            pids.push_back(std::stoi(name));
    }
    return pids;
}

bool processRuns(int pid)
{
    char state = 0;
    int pgid = 0;
    return pid > 0 && readStat(pid, state, pgid) && running(state);
}

std::vector<int> runningInGroup(int pgid)
{
    std::vector<int> members;
    for (const int pid : processIds()) {
        char state = 0;
        int group = 0;
        if (readStat(pid, state, group) && group == pgid && running(state))
            members.push_back(pid);
    }
    return members;
}

} // namespace testsupport
