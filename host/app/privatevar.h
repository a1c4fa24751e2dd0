// A private /var for this process and everything it starts, made in the process itself: it
// enters a mount namespace of its own (directly where it may, as root; else inside a user
// namespace of its own that maps its user and group onto themselves), keeps its mounts there to
// itself, and lays a fresh, empty file system or a directory over /var. No other process on the
// machine sees it, and it goes with the last process of the namespace. boxhost's --var and the
// test and bench processes use this one piece alike. Which /var is private is known only from
// the record of what was laid (device and inode), never from the environment or the arguments.
#pragma once

#include <sys/types.h>

#include <string>

#include "result.h"

namespace boxhost {

class privateVar {
public:
    // Either is called first in main(), before a thread of the program's own starts: a new mount
    // namespace holds for the calling thread and those it starts later alone, and a user
    // namespace cannot be entered with more than one thread (the kernel refuses; the reason says
    // so). Threads are not counted: under a user-mode emulator the emulator's own thread is
    // listed beside ours. Each gives what was laid, or why (one line) nothing was.
    // A fresh, empty file system over /var (the test and bench processes).
    static result<privateVar> fresh();
    // Directory dir (absolute, not checked here) bound over /var, its own mounts left out.
    static result<privateVar> over(const std::string &dir);

    // /var is still what was laid over it (same device and inode).
    bool inPlace() const;
    // Gives up what the process and what it starts must not have inside: new privileges for
    // what it executes (a set-user-id program gains nothing), and, where a user namespace of its
    // own was entered, every capability it holds there (the bounding set too), so that it is the
    // caller's user and nothing more. As the machine's root it keeps root's capabilities.
    result<> keepNoMore() const;

private:
    static result<privateVar> lay(const char *source, const char *type, unsigned long flags,
                                  const char *data, const std::string &what);

    dev_t device = 0;
    ino_t inode = 0;
    bool ownUsers = false;
};

} // namespace boxhost
