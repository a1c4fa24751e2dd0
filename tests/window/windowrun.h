#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "epoint.h"
#include "testsupport.h"
#include "xvfbdisplay.h"

namespace windowtest {

// Runs boxhost --window on a private X display, against a fresh copy of the demo box. Input goes
// through xdotool, and the window is read back with import.
class WindowRun : public testing::Test {
protected:
    WindowRun();
    ~WindowRun() override;

    // Starts the plugin gprs_NAME and waits for its window. unset also removes variables that the
    // fixture sets.
    void start(const std::string &plugin, const std::vector<std::string> &environment = {},
               const std::vector<std::string> &unset = {});
    // Replaces the demo box with a golden fixture. A fixture prints each state in one write, so
    // every run sees the same chunks even on a loaded machine.
    void useFixture(const std::string &name);
    // Takes xdotool key names, such as "g", "Return" or "Down".
    void press(const std::vector<std::string> &keys);
    // Presses the primary mouse button at one pixel of the window and releases it at another.
    void drag(ePoint from, ePoint to);
    void click(ePoint at) { drag(at, at); }

    // Runs steps, a snapshot, after and green on another copy of the box. Returns the path of the
    // picture.
    std::string snapshotOf(const std::string &name, const std::string &plugin,
                           const std::vector<std::string> &steps,
                           const std::vector<std::string> &environment = {},
                           const std::vector<std::string> &after = {});
    // Waits until the window matches the picture. On a timeout, why describes the last difference.
    bool looksLike(const std::string &referencePath, std::string &why);

    int windowWidth() const;
    // Returns true if a pixel within 20 of the point is pure black.
    bool isBlackNear(ePoint at) const;

    // Waits for boxhost to exit. Returns nothing on a timeout.
    std::optional<int> exitStatus();
    // Returns boxhost's standard error.
    std::string errors() const;
    // Returns this run's live processes.
    std::vector<int> runningNow() const;
    // Waits for this run's processes to exit, and returns those that did not.
    std::vector<int> leftRunning() const;

    struct Outcome {
        int status = -1;
        std::string err;
    };
    // Runs boxhost to completion, for runs that never open a window.
    Outcome runBoxhost(const std::vector<std::string> &args,
                       const std::vector<std::string> &environment,
                       const std::vector<std::string> &unset = {});

    const testsupport::ScratchDir &dir() const { return m_dir; }
    const std::string &box() const { return m_box; }
    const XvfbDisplay &display() const { return m_display; }
    void loseDisplay() { m_display.stop(); }

private:
    std::vector<std::string> environment(const std::vector<std::string> &added,
                                         const std::vector<std::string> &unset = {}) const;
    // Runs an X client with a timeout and returns its standard output.
    std::string client(const std::vector<std::string> &argv) const;

    XvfbDisplay m_display;
    testsupport::ScratchDir m_dir;
    std::string m_boxSource = GPRSLINK_DEMO_BOX;
    std::string m_box;
    std::string m_windowId;
    int m_pid = -1;
    std::optional<int> m_status;
    int m_pictures = 0;
};

} // namespace windowtest
