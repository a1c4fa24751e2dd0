// How boxhost starts and ends processes: signal state for a new process, pidfds, and killing with
// SIGTERM, a grace period, then SIGKILL.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

// glibc 2.36 declares the pidfd calls without C linkage, so C++ must include them from here.
extern "C" {
#include <sys/pidfd.h>
}

#include "hostapi.h"

namespace boxhost {

// Ignored and blocked signals survive fork() and exec(). Both calls here are async-signal-safe.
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

// pppd needs more than a second to hang up and free the modem's lock.
constexpr std::chrono::seconds gracePeriod{5};
// Even SIGKILL does not end an uninterruptible sleep, so the wait after it has a limit too.
constexpr std::chrono::seconds killTimeout{1};

// Polls, because Linux has no event for "this process group is empty". `done` is told how long
// the wait has lasted.
template <typename Done> bool pollUntil(Done done, std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    for (;;) {
        const auto waited = duration_cast<microseconds>(steady_clock::now() - start);
        if (done(waited))
            return true;
        if (waited >= timeout)
            return false;
        std::this_thread::sleep_for(std::clamp<microseconds>(waited / 4, 100us, 50ms));
    }
}

// Returns as soon as `gone` holds. Is async-signal-safe if both callables are.
template <typename Send, typename Gone> void terminate(Send send, Gone gone)
{
    send(SIGTERM);
    send(SIGCONT); // A stopped process would not act on SIGTERM.
    if (pollUntil(gone, gracePeriod))
        return;
    send(SIGKILL);
    pollUntil(gone, killTimeout);
}

// Tells whether the group has no live member. The caller reaps its own children first.
E_HOST_API bool groupGone(int group, std::chrono::microseconds waited);

} // namespace boxhost
