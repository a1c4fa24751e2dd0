#include "terminalguard.h"

#include <unistd.h>

#include <csignal>

#include "descriptor.h"

namespace boxhost {

TerminalGuard::TerminalGuard()
{
    // In a background job this raises SIGTTOU, so boxhost waits for `fg` like any other
    // full-screen program. See tcdrain(3p).
    ::tcdrain(STDIN_FILENO);
    // A stopped boxhost would leave the terminal raw and in the wrong hands.
    ::signal(SIGTSTP, SIG_IGN);
    ::tcgetattr(STDIN_FILENO, &m_modes);
    m_foregroundGroup = ::tcgetpgrp(STDIN_FILENO);
}

void TerminalGuard::moveToForeground() const
{
    ::signal(SIGTSTP, SIG_IGN);
    // A background process must ignore SIGTTOU to change the terminal. See tcsetpgrp(3).
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

void TerminalGuard::restore(const std::string &resetText) const
{
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, m_foregroundGroup);
    // TCSAFLUSH drops keys that the child never read. They would go to the user's shell.
    ::tcsetattr(STDIN_FILENO, resetText.empty() ? TCSANOW : TCSAFLUSH, &m_modes);
    writeAll(STDOUT_FILENO, resetText);
}

} // namespace boxhost
