/*
 * Counts free descriptor numbers upwards from 0 and sets the soft limit just past the second, so
 * it fits whatever is already open.
 */
#include "descriptorlimit.h"

#include <fcntl.h>

#include <stdexcept>

namespace plugintest {
namespace {

constexpr int spare = 2;

// The limit below which exactly spare descriptor numbers are free.
rlim_t limitLeavingSpare()
{
    int fd = 0;
    // With 0 to 2 and 4 open, 3 and 5 are counted and 6 is returned.
    for (int freeSeen = 0; freeSeen < spare; ++fd)
        if (::fcntl(fd, F_GETFD) == -1)
            ++freeSeen;
    return static_cast<rlim_t>(fd);
}

} // namespace

DescriptorLimit::DescriptorLimit()
{
    if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
        throw std::runtime_error("descriptor limit: cannot read it");
    // The hard limit stays as it was, so restore() can raise the soft one again.
    rlimit lower = m_saved;
    lower.rlim_cur = limitLeavingSpare();
    if (::setrlimit(RLIMIT_NOFILE, &lower) != 0)
        throw std::runtime_error("descriptor limit: cannot lower it");
    m_lowered = true;
}

DescriptorLimit::~DescriptorLimit()
{
    restore();
}

void DescriptorLimit::restore()
{
    if (m_lowered)
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    m_lowered = false;
}

} // namespace plugintest
