// Runs a shell command line in its own process group, and reports its output and its exit.
#pragma once

#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include "estring.h"
#include "hostapi.h"

class E_HOST_API eConsoleAppContainer : public sigc::trackable {
public:
    // Starts "/bin/sh -c command" at once. If that fails, running() is false and no signal comes.
    explicit eConsoleAppContainer(const eString &command);
    // Calls kill(). What a finished command left running stays.
    virtual ~eConsoleAppContainer();
    eConsoleAppContainer(const eConsoleAppContainer &) = delete;
    eConsoleAppContainer &operator=(const eConsoleAppContainer &) = delete;

    // Is true while the command's stdin, stdout and stderr are all open.
    bool running() const;
    // Sends the group SIGTERM, then SIGKILL after 5 s, and returns once the group is gone. The exit
    // signal follows from the main loop. Does nothing if the command has finished.
    void kill();

    // Carries each chunk of stdout and stderr, in the order written.
    sigc::signal<void(const eString &)> &signalDataAvail() { return m_dataAvail; }
    // Carries the wait status. It comes once, after all that the command wrote.
    sigc::signal<void(int)> &signalAppClosed() { return m_appClosed; }

    // Returns the shell's pid, which is also its process group, or -1 if the start failed.
    int getPid() const;
    // Returns our end of stdin (0), stdout (1) or stderr (2), or -1 if it is closed.
    int getFd(int which) const;

private:
    class Private;
    Private *m_private;
    sigc::signal<void(const eString &)> m_dataAvail;
    sigc::signal<void(int)> m_appClosed;
};
