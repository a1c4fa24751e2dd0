// A front end as the program sees it: while a plugin runs, the box screen is shown to a viewer,
// on the terminal or in a desktop window, and the keyboard is the remote. Each front end is a
// library of its own that the program loads only for a run that shows it (the terminal's for a
// run without steps, the window's for --window), through an entry of one type; this header names
// nothing of curses, the desktop's toolkit or the painters, so the rest of boxhost builds and
// starts without them.
#pragma once

#include <functional>
#include <string>

namespace boxhost {

class frontEnd {
public:
    struct settings {
        // Where standard output and error go while the terminal's screen is up; empty: the
        // default log (outputlog.h). A window leaves them where they are.
        std::string logPath;
        // What the log's header names the run after (the plugin).
        std::string runName;
        // Called once, after the front end has closed itself, when the viewer ends the run: with
        // 0 when the viewer leaves (Esc, q, the window's close button), with SIGINT for Ctrl-C,
        // with SIGHUP when the terminal hung up. Expected not to return; if it does, keys stay
        // ignored. Signals sent to boxhost are not the front end's.
        std::function<void(int signum)> onEnd;
    };

    virtual ~frontEnd() = default;
    // Takes the screen down and gives back what it took (the terminal, the descriptors, saying on
    // standard error where the log is). Does nothing the second time.
    virtual void close() = 0;
    // The terminal's descriptor keys are read from while the screen is up, or -1. A front end
    // with one may be closed from any thread, while the plugin holds the main thread: the ending
    // guard watches it for Ctrl-C then, and gives the terminal back.
    virtual int keyFd() const { return -1; }
};

// The entry each front end's library exports, under its own name: a new front end with its
// screen up, or nullptr and why (one line) when it cannot be shown (no terminal, no display, a
// log that cannot be written).
using frontEndEntryFn = frontEnd *(*)(const frontEnd::settings &how, std::string &why);

} // namespace boxhost
