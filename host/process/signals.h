// Ignored and blocked signals survive fork() and exec(). Both calls here are async-signal-safe.
#pragma once

#include <csignal>

namespace boxhost {

inline void resetSignalActions()
{
    for (int signal = 1; signal < NSIG; ++signal)
        ::signal(signal, SIG_DFL);
}

inline void unblockSignals()
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace boxhost
