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

} // namespace

bool processRuns(int pid)
{
    char state = 0;
    int pgid = 0;
    return pid > 0 && readStat(pid, state, pgid) && state != 'Z' && state != 'X';
}

std::vector<int> runningInGroup(int pgid)
{
    std::vector<int> members;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int pid = std::stoi(name);
        char state = 0;
        int group = 0;
        if (readStat(pid, state, group) && group == pgid && state != 'Z' && state != 'X')
            members.push_back(pid);
    }
    return members;
}

} // namespace testsupport
