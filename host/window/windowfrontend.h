// The desktop window front end as the program sees it: while a plugin runs, the box screen is
// shown in a window of the desktop and the keyboard is the remote. The window library, loaded
// only for --window, makes it; this header names nothing of the desktop's toolkit, so the rest
// of boxhost builds and starts without it.
#pragma once

#include <functional>
#include <string>

namespace boxhost {

class windowFrontEnd {
public:
    struct settings {
        // Called once, after the window has gone, when the viewer ends the run: with 0 when the
        // viewer leaves (Esc, q, the window's close button), with SIGINT for Ctrl-C. Expected
        // not to return; if it does, keys stay ignored.
        std::function<void(int signum)> onEnd;
    };

    virtual ~windowFrontEnd() = default;
    // Takes the window down. Does nothing the second time.
    virtual void close() = 0;
};

// The entry the window library exports under windowEntryName: a new front end with its window
// up, or nullptr and why (one line) when there is no display to open it on.
using windowEntryFn = windowFrontEnd *(*)(const windowFrontEnd::settings &how, std::string &why);
constexpr const char *windowEntryName = "boxhostOpenWindow";

} // namespace boxhost
