// outputDrain: reads, and drops, what processes still write into the output pipe of a container
// that is gone, until end-of-file, and then closes the pipe. A daemon that a script left holding
// the pipe so writes on for as long as the host runs, instead of dying of SIGPIPE once the window
// has closed. Owns the descriptors handed to it and their main-loop watches.
#pragma once

namespace boxhost {

class outputDrain {
public:
    // Takes over fd, the read end of a pipe (non-blocking), and drains it from the main loop.
    static void keep(int fd);
    // How many pipes are being drained now.
    static int draining();
};

} // namespace boxhost
