#pragma once

#include <termios.h>

#include <string>

namespace boxhost {

// Lends the terminal on standard input to the child, as a shell does for a foreground job.
// Ctrl-C then reaches the child alone, not the make or script that started boxhost.
class TerminalGuard {
public:
    TerminalGuard();

    // The child calls this. It must lead its own process group.
    void moveToForeground() const;
    // The supervisor calls this once the child is dead. It also writes resetText.
    void restore(const std::string &resetText) const;

private:
    termios m_modes{};
    int m_foregroundGroup;
};

} // namespace boxhost
