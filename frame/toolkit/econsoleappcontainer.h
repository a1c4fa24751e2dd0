// eConsoleAppContainer: runs one shell command line as a child process in its own process group,
// reports what it prints and when it exits, and ends the whole group on kill() or deletion.
#pragma once

#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include "estring.h"
#include "hostapi.h"

class E_HOST_API eConsoleAppContainer : public sigc::trackable {
public:
    // Starts "/bin/sh -c command" at once. When it cannot start, running() is false, no signal is
    // ever emitted, and the host says why on its standard error.
    explicit eConsoleAppContainer(const eString &command);
    // Ends the child's process group: the whole group if the child still runs, what the child
    // left in it if the child has exited; then releases every descriptor.
    virtual ~eConsoleAppContainer();
    eConsoleAppContainer(const eConsoleAppContainer &) = delete;
    eConsoleAppContainer &operator=(const eConsoleAppContainer &) = delete;

    // True while all three descriptors (stdin, stdout, stderr) are open; false when the start
    // failed.
    bool running() const;
    // Ends the child's process group: SIGTERM, then SIGKILL after a short grace period, without
    // blocking. Does nothing when no child runs.
    void kill();

    // Each chunk the child wrote to stdout or stderr, in the order written: the two share one
    // pipe, which stdout's and stderr's descriptors both read.
    sigc::signal<void(const eString &)> &signalDataAvail() { return m_dataAvail; }
    // The child's wait status, once, when the child process has exited; output that was
    // readable at that moment has been emitted before.
    sigc::signal<void(int)> &signalAppClosed() { return m_appClosed; }

    // The child's process id (also its process group), or -1 when none was started.
    int getPid() const;
    // The descriptors: stdin's pipe, then the output pipe twice (stdout, stderr); -1 where
    // closed or never opened.
    int getFd(int which) const;

private:
    struct Private;
    Private *d;
    sigc::signal<void(const eString &)> m_dataAvail;
    sigc::signal<void(int)> m_appClosed;
};
