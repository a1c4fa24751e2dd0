#include "descriptorlimit.h"

#include <fcntl.h>

#include <stdexcept>

namespace plugintest {
namespace {

// The lowest descriptor number that is free: with the limit there, nothing can be opened.
rlim_t lowestFree()
{
    int fd = 0;
    while (::fcntl(fd, F_GETFD) != -1)
        ++fd;
    return static_cast<rlim_t>(fd);
}

} // namespace

descriptorLimit::descriptorLimit()
{
    if (::getrlimit(RLIMIT_NOFILE, &saved) != 0)
        throw std::runtime_error("descriptor limit: cannot read it");
    rlimit lower = saved;
    lower.rlim_cur = lowestFree();
    if (::setrlimit(RLIMIT_NOFILE, &lower) != 0)
        throw std::runtime_error("descriptor limit: cannot lower it");
    lowered = true;
}

descriptorLimit::~descriptorLimit()
{
    restore();
}

void descriptorLimit::restore()
{
    if (lowered)
        ::setrlimit(RLIMIT_NOFILE, &saved);
    lowered = false;
}

} // namespace plugintest
