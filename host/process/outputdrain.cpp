#include "outputdrain.h"

#include <glibmm/main.h>

#include <memory>

namespace boxhost {

void drainUntilClosed(Descriptor pipe)
{
    // The slot owns the pipe, so the pipe closes when the watch is removed.
    const auto owned = std::make_shared<Descriptor>(std::move(pipe));
    Glib::signal_io().connect(
        [owned](Glib::IOCondition) {
            static char discarded[64 * 1024];
            const ssize_t n = ::read(owned->get(), discarded, sizeof discarded);
            return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
        },
        owned->get(),
        Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP | Glib::IOCondition::IO_ERR);
}

} // namespace boxhost
