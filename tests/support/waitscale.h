// The one factor by which every bounded wait of the tests is widened: a wait sized for an idle
// machine, times waitScale(), must still hold on a loaded one, on two cores and under the
// sanitizers, instead of each test guessing its own margin. The bounds only cap how long a
// failing test takes; a passing one never waits for them. GPRSLINK_TEST_WAIT_SCALE (a number,
// at least 1) sets the factor for a machine or tool slower still.
#pragma once

#include <string>

namespace testsupport {

// The factor is 2, or 4 under the address sanitizer, unless GPRSLINK_TEST_WAIT_SCALE gives one.
double waitScale();
// Returns ms widened by the factor.
int scaledMs(int ms);
// Returns seconds widened by the factor.
double scaledSeconds(double seconds);
// The same, as boxhost's --timeout takes it, for the waits that must hold.
std::string timeoutArgument(double seconds);

} // namespace testsupport
