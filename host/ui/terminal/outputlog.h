// While the screen is up, boxhost's standard output and error, and so those of every process it
// starts, go to a log file instead of the terminal, and standard input reads nothing: what a
// script prints, in the background or not, can never land on the screen or take the viewer's keys.
// Owns the log's descriptor and copies of the descriptors it replaced, until restore().
#pragma once

#include <string>

#include "descriptor.h"

namespace boxhost {

class outputLog {
public:
    // $XDG_STATE_HOME/boxhost/boxhost.log, or ~/.local/state/boxhost/boxhost.log when
    // XDG_STATE_HOME is not set (or not an absolute path).
    static std::string defaultPath();

    // Creates path's directory where missing, appends a line naming runName and the time to
    // the file (after the earlier runs', which stay), then points descriptors 1 and 2 at it and
    // 0 at /dev/null. Throws std::runtime_error naming path, with nothing changed, when it cannot.
    explicit outputLog(std::string path, const std::string &runName = "");
    ~outputLog();
    outputLog(const outputLog &) = delete;
    outputLog &operator=(const outputLog &) = delete;

    // Puts descriptors 0, 1 and 2 back as they were; processes started meanwhile keep the log.
    // Does nothing the second time.
    void restore();
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    descriptor m_saved[3]; // copies of descriptors 0, 1 and 2 (none for one that was closed)
    bool m_active = false;
};

} // namespace boxhost
