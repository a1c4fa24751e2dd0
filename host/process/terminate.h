// How boxhost kills processes: SIGTERM, a grace period, then SIGKILL.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "hostapi.h"

namespace boxhost {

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
