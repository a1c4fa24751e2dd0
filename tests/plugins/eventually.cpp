#include "processgroup.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace plugintest {
namespace {

struct procStat {
    char state = '?';
    int group = -1;
};

// State and process group from /proc/PID/stat. The command before them is in parentheses and
// may itself hold blanks and parentheses, so the fields are counted from its last ')'.
procStat statOf(const std::filesystem::path &statFile)
{
    procStat got;
    std::ifstream in(statFile);
    std::string line;
    if (!std::getline(in, line))
        return got;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return got;
    std::istringstream fields(line.substr(close + 1));
    int parent = 0;
    fields >> got.state >> parent >> got.group;
    if (!fields)
        got.group = -1;
    return got;
}

} // namespace

int groupMembers(int pgid)
{
    int members = 0;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const procStat stat = statOf(entry.path() / "stat");
        if (stat.group == pgid && stat.state != 'Z')
            ++members;
    }
    return members;
}

bool eventually(const std::function<bool()> &holds, int boundMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace plugintest
