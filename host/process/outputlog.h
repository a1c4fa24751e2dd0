#pragma once

#include <string>

#include "descriptor.h"
#include "hostapi.h"

namespace boxhost {

// Redirects standard output and standard error to a log file, and standard input to /dev/null.
// Scripts inherit this, so they can neither write over the screen nor read the viewer's keys.
class E_HOST_API OutputLog {
public:
    // Returns $XDG_STATE_HOME/boxhost/boxhost.log. The directory defaults to ~/.local/state.
    static std::string defaultPath();

    // Appends a header line for this run, then redirects. Throws std::runtime_error without
    // redirecting when the log cannot be written.
    explicit OutputLog(std::string path, const std::string &runName = "");
    ~OutputLog();
    OutputLog(const OutputLog &) = delete;
    OutputLog &operator=(const OutputLog &) = delete;

    // Undoes the redirection. Scripts that already run keep the log. A second call does nothing.
    void restore();
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
    Descriptor m_saved[3]; // An entry is empty if that standard descriptor was closed.
    bool m_redirected = false;
};

} // namespace boxhost
