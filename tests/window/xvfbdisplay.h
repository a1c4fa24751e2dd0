// A display for a test: an X server of its own (Xvfb, no network, on whichever display number is
// free), ended with the object. Every wait is bounded.
#pragma once

#include <string>

namespace windowtest {

class XvfbDisplay {
public:
    // Starts the server with one screen of width x height; throws std::runtime_error when it
    // does not come up.
    XvfbDisplay(int width = 1024, int height = 768);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // The display's name, ":N", for DISPLAY.
    const std::string &name() const { return m_name; }
    // Ends the server now, as a display that goes away while its clients run.
    void stop();

private:
    int m_pid = -1;
    std::string m_name;
};

} // namespace windowtest
