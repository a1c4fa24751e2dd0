/*
 * Keeps one process-wide list of container addresses paired with kill slots, in order of
 * enlisting. Killing walks a snapshot of the addresses and looks each one up again, so the list
 * may change during the walk. Nothing here locks, so calls must not overlap between threads.
 */
#include "containerregistry.h"

#include <algorithm>
#include <utility>

namespace boxhost {
namespace {

using entry = std::pair<eConsoleAppContainer *, sigc::slot<void()>>;

std::vector<entry> &registry()
{
    // Built on first use, so it is ready whenever the first container enlists.
    static std::vector<entry> containers;
    return containers;
}

} // namespace

std::vector<eConsoleAppContainer *> liveContainers()
{
    std::vector<eConsoleAppContainer *> containers;
    for (const entry &e : registry())
        containers.push_back(e.first);
    return containers;
}

void killAllContainers()
{
    for (eConsoleAppContainer *container : liveContainers()) {
        // kill() emits nothing itself, but stay safe should the registry change meanwhile.
        auto &all = registry();
        auto it = std::find_if(all.begin(), all.end(),
                               [container](const entry &e) { return e.first == container; });
        if (it != all.end()) {
            // A copy, because the entry may be erased while its slot runs.
            const sigc::slot<void()> kill = it->second;
            kill();
        }
    }
}

void enlistContainer(eConsoleAppContainer *container, const sigc::slot<void()> &kill)
{
    registry().emplace_back(container, kill);
}

void delistContainer(eConsoleAppContainer *container)
{
    auto &all = registry();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [container](const entry &e) { return e.first == container; }),
              all.end());
}

} // namespace boxhost
