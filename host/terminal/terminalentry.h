// The terminal front end as the program sees it: while a plugin runs, the box screen is drawn on
// the terminal and the keyboard is the remote. The terminal library, loaded only for a run
// without steps, makes it; this header names nothing of curses or of the painters, so a headless
// run starts without them.
#pragma once

#include <functional>
#include <string>

namespace boxhost {

class terminalSession {
public:
    struct settings {
        // Where standard output and error go while the screen is up; empty: the default log
        // (outputlog.h).
        std::string logPath;
        // What the log's header names the run after (the plugin).
        std::string runName;
        // Called once, after the front end has closed itself, when the viewer ends the run
        // (Ctrl-C, with SIGINT), the terminal hung up (with SIGHUP) or the viewer leaves (Esc, q,
        // with 0). Expected not to return; if it does, keys stay ignored. Signals sent to
        // boxhost are not the front end's.
        std::function<void(int signum)> onEnd;
    };

    virtual ~terminalSession() = default;
    // Takes the screen down, gives the terminal and the descriptors back and says on standard
    // error where the log is. Does nothing the second time.
    virtual void close() = 0;
    // The descriptor keys are read from while the screen is up, or -1.
    virtual int keyFd() const = 0;
};

// The entry the terminal library exports under terminalEntryName: a new front end with its
// screen up, or nullptr and why (one line) when the terminal or the log cannot be used.
using terminalEntryFn = terminalSession *(*)(const terminalSession::settings &how,
                                             std::string &why);
constexpr const char *terminalEntryName = "boxhostOpenTerminal";

} // namespace boxhost
