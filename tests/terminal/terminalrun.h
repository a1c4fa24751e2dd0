// boxhost on a terminal of its own, against a fresh copy of the demo box: the fixture of the
// interactive tests. The terminal is a tmux window; boxhost runs in it as a person would start
// it from a shell, and when it exits the shell says with which status and whether it found the
// terminal's modes as it left them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport.h"
#include "tmuxsession.h"

namespace terminaltest {

// The windows' title, as the terminal shows it.
inline const std::string title = "GPRS " GPRSLINK_PUBLISHER;

inline bool shows(const std::string &screen, const std::string &text)
{
    return screen.find(text) != std::string::npos;
}

class TerminalRun : public testing::Test {
protected:
    TerminalRun();

    // Starts boxhost --var box() on the plugin gprs_NAME (or the plugin file named by a path), with
    // the demo's messages DEMO_PACE seconds apart and environment settings added (RUN_TERM=NAME for
    // the terminal type, which tmux sets otherwise). A second start ends the first run's terminal;
    // the box and the log stay.
    void start(const std::string &plugin, const std::vector<std::string> &environment = {},
               int columns = 100, int rows = 40, const std::string &pace = "0.05");
    TmuxSession &terminal() { return *m_terminal; }

    // Waits for boxhost to exit; its exit status, or nothing when it did not exit in time.
    std::optional<int> exitStatus();
    // After exitStatus(): the terminal is as boxhost found it (modes, the screen before it,
    // cursor, no keypad mode), and windowText is gone.
    void expectTerminalGivenBack(const std::string &windowText);

    // The directory boxhost runs in.
    const testsupport::ScratchDir &dir() const { return m_dir; }
    // The demo box boxhost runs against (its /var).
    const std::string &box() const { return m_box; }
    // Whether the box holds the file name (a path below box()).
    bool boxHas(const std::string &name) const;
    // Waits, while the terminal is read, until the box holds the file name; false when it did
    // not in time.
    bool waitForBoxFile(const std::string &name);
    // What boxhost's log holds; empty while there is none.
    std::string log() const;
    // Processes started for this run that still run, but for the shell of the window.
    std::vector<int> leftRunning() const;

private:
    testsupport::ScratchDir m_dir;
    std::string m_box;
    std::string m_state;
    std::unique_ptr<TmuxSession> m_terminal;
};

} // namespace terminaltest
