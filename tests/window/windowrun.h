// boxhost --window on a display of its own, against a fresh copy of the demo box: the fixture of
// the window tests. Keys go to the window as a person's keyboard would send them (xdotool), its
// content is read back from the display (import) and compared with the picture the snapshot step
// makes of the same state. Owns the display, the boxhost run and everything it started.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "epoint.h"
#include "testsupport.h"
#include "xvfbdisplay.h"

namespace windowtest {

class windowRun : public testing::Test {
protected:
    windowRun();
    ~windowRun() override;

    // Starts boxhost --window --var box() on the plugin gprs_NAME in the scratch directory,
    // with environment settings added and the variables unset left out (also those the
    // fixture sets), and waits for its window to come up.
    void start(const std::string &plugin, const std::vector<std::string> &environment = {},
               const std::vector<std::string> &unset = {});
    // Lays a fresh copy of the golden fixture box NAME where the demo box was, for this run and
    // for the snapshot step's runs after it: a fixture prints each state in one piece, so both runs
    // see the same chunks of output however loaded the machine is.
    void useFixture(const std::string &name);
    // Types keys (xdotool names: "g", "Return", "Down", "Tab", "Escape") into the window.
    void press(const std::vector<std::string> &keys);
    // Presses the primary mouse button at one pixel of the window and releases it at another.
    void drag(ePoint from, ePoint to);
    void click(ePoint at) { drag(at, at); }

    // The picture the snapshot step of boxhost makes after steps, of the plugin gprs_NAME on
    // another fresh copy of the box (the demo box, or the fixture chosen), before the run ends with
    // the steps after and green; the path of the picture, named name.
    std::string snapshotOf(const std::string &name, const std::string &plugin,
                           const std::vector<std::string> &steps,
                           const std::vector<std::string> &environment = {},
                           const std::vector<std::string> &after = {});
    // Waits until the window's screen looks as the picture at referencePath, within the golden
    // tolerance; when it never does, why says how it differs at the end.
    bool looksLike(const std::string &referencePath, std::string &why);

    // The window's width in pixels, as the display has it now.
    int windowWidth() const;
    // Whether any pixel within 20 of the point is pure black.
    bool isBlackNear(ePoint at) const;

    // Waits for boxhost to exit; its exit status, or nothing when it did not exit in time.
    std::optional<int> exitStatus();
    // What boxhost wrote to standard error, once it has exited.
    std::string errors() const;
    // Processes started for this run that run at this moment.
    std::vector<int> runningNow() const;
    // Processes started for this run that still run once they have had a bounded time to end.
    std::vector<int> leftRunning() const;

    // boxhost run to its end with args and environment settings added (for the runs that
    // never open a window); its exit status and standard error.
    struct outcome {
        int status = -1;
        std::string err;
    };
    outcome runBoxhost(const std::vector<std::string> &args,
                       const std::vector<std::string> &environment,
                       const std::vector<std::string> &unset = {});

    const testsupport::scratchDir &dir() const { return m_dir; }
    const std::string &box() const { return m_box; }
    const xvfbDisplay &display() const { return m_display; }

private:
    std::vector<std::string> environment(const std::vector<std::string> &added,
                                         const std::vector<std::string> &unset = {}) const;
    // Runs an X client (xdotool, import) on the display, bounded; its standard output.
    std::string client(const std::vector<std::string> &argv) const;

    xvfbDisplay m_display;
    testsupport::scratchDir m_dir;
    std::string m_boxSource = GPRSLINK_DEMO_BOX;
    std::string m_box;
    std::string m_window; // the window's id on the display
    int m_pid = -1;
    std::optional<int> m_status;
    int m_pictures = 0;
};

} // namespace windowtest
