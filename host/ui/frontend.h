// What boxhost knows of the modules that draw. It includes nothing of curses, GTK or cairo.
#pragma once

#include <functional>
#include <string>
#include <vector>

class eWidget;

namespace boxhost {

// Shows the box's screen to a viewer for as long as it exists. The keyboard is the remote.
class FrontEnd {
public:
    struct Settings {
        // Names the run in the terminal's log.
        std::string runName;
        // Is the absolute directory that --var mounted on /var, or empty.
        std::string varDir;
        // Is called once when the viewer quits, after the front end has closed. The argument is
        // SIGINT for Ctrl-C, SIGHUP if the terminal hung up, and otherwise 0.
        std::function<void(int signal)> onEnd;
    };

    virtual ~FrontEnd() = default;
};

} // namespace boxhost

// The modules' entry points. They throw std::exception on failure.
extern "C" {
[[gnu::visibility("default")]] boxhost::FrontEnd *
boxhostOpenFrontEnd(const boxhost::FrontEnd::Settings &settings);
[[gnu::visibility("default")]] void boxhostWritePicture(const std::vector<const eWidget *> &windows,
                                                        const std::string &path);
}
