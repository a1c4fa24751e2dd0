#include "outputdrain.h"

#include <glibmm/main.h>

#include <unistd.h>

#include <cerrno>
#include <map>

#include "descriptor.h"

namespace boxhost {
namespace {

std::map<int, sigc::connection> &pipes()
{
    static std::map<int, sigc::connection> open;
    return open;
}

// One read per round of the loop, as for a live container: a writer that never stops must not
// hold the loop.
bool drainOnce(int fd)
{
    static char buffer[64 * 1024];
    const ssize_t n = retryInterrupted([fd] { return ::read(fd, buffer, sizeof buffer); });
    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
        return true;
    pipes().erase(fd);
    ::close(fd);
    return false;
}

} // namespace

void outputDrain::keep(int fd)
{
    if (fd < 0)
        return;
    pipes()[fd] = Glib::signal_io().connect([fd](Glib::IOCondition) { return drainOnce(fd); }, fd,
                                            Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP |
                                                Glib::IOCondition::IO_ERR);
}

int outputDrain::draining()
{
    return static_cast<int>(pipes().size());
}

} // namespace boxhost
