/*
 * Polls a condition against a steady-clock deadline, asking before it looks at the clock, so that
 * even a bound of 0 asks once.
 */
#include "eventually.h"

#include <chrono>
#include <thread>

#include "waitscale.h"

namespace testsupport {

bool eventually(const std::function<bool()> &holds, int boundMs)
{
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(testsupport::scaledMs(boundMs));
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace testsupport
