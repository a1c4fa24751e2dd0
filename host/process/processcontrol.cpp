#include "processcontrol.h"

#include "processtable.h"

namespace boxhost {

bool groupGone(int group, std::chrono::microseconds waited)
{
    if (::kill(-group, 0) != 0)
        return true;
    // kill(2) counts zombies too. The supervisor reaps them at once, but qemu-user refuses a
    // subreaper and a container's init may never reap. Only a slow exit pays for the /proc scan.
    if (waited < std::chrono::milliseconds(100))
        return false;
    const auto table = processTable();
    return std::none_of(table.begin(), table.end(), [group](const ProcessEntry &process) {
        return process.group == group && process.alive();
    });
}

} // namespace boxhost
