// A terminal for a test: a tmux server of its own (a private socket) with one window of a fixed
// size running a command, keys typed into it and its screen read back as text. Every wait is
// bounded. Owns the server, which it ends with everything still running in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace terminaltest {

class TmuxSession {
public:
    // Starts command (argv, run without a shell) in a window of columns x rows, with environment
    // settings ("NAME=value") added. Throws std::runtime_error when tmux cannot start it.
    TmuxSession(const std::string &socketDir, const std::vector<std::string> &command, int columns,
                int rows, const std::vector<std::string> &environment = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession &) = delete;
    TmuxSession &operator=(const TmuxSession &) = delete;

    // Types keys, each a tmux key name ("r", "Enter", "F2", "Down", "C-c").
    void sendKeys(const std::vector<std::string> &keys) const;
    // What the window shows now, one line per row.
    std::string screen() const;
    // A tmux format for the pane ("#{alternate_on}", "#{pane_title}").
    std::string format(const std::string &text) const;
    // Gives the window a new size; the program in it is told as by a resized terminal.
    void resize(int columns, int rows) const;

    // Waits until holds(screen()) is true, at most boundMs; false when it never was. The last
    // screen looked at stays in lastScreen. A screen is read while the program may still be
    // writing it, and a part drawn in a later frame (the focus's help, the hint line) may not be
    // there yet: wait for each text that must be shown, rather than looking for it in lastScreen.
    bool waitFor(const std::function<bool(const std::string &)> &holds, int boundMs = 15000) const;
    bool waitForText(const std::string &text, int boundMs = 15000) const;
    bool waitForNoText(const std::string &text, int boundMs = 15000) const;
    mutable std::string lastScreen;

private:
    std::string run(const std::vector<std::string> &args) const;

    std::string m_socket;
};

} // namespace terminaltest
