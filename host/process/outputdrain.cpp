#include "outputdrain.h"

#include <glibmm/main.h>

#include <unistd.h>

#include <cerrno>
#include <map>

#include "descriptor.h"

namespace boxhost {
namespace {

// A pipe being drained: closed when its entry goes.
struct drained {
    descriptor pipe;
    sigc::connection watch;
};

std::map<int, drained> &pipes()
{
    static std::map<int, drained> open;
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
    return false;
}

} // namespace

void outputDrain::keep(int fd)
{
    if (fd < 0)
        return;
    drained &entry = pipes()[fd];
    entry.pipe.reset(fd);
    entry.watch = Glib::signal_io().connect([fd](Glib::IOCondition) { return drainOnce(fd); }, fd,
                                            Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP |
                                                Glib::IOCondition::IO_ERR);
}

int outputDrain::draining()
{
    return static_cast<int>(pipes().size());
}

} // namespace boxhost
