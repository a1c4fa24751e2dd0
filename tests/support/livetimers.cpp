#include "livetimers.h"

#include <algorithm>

#include "hostsignals.h"

namespace testsupport {
namespace {

std::vector<eTimer *> &timers()
{
    static std::vector<eTimer *> all;
    return all;
}

// These connect before main(), in every program that links this file through liveTimers().
const sigc::connection created =
    boxhost::timerCreated().connect([](eTimer *timer) { timers().push_back(timer); });
const sigc::connection destroyed = boxhost::timerDestroyed().connect([](eTimer *timer) {
    auto &all = timers();
    all.erase(std::remove(all.begin(), all.end(), timer), all.end());
});

} // namespace

std::vector<eTimer *> liveTimers()
{
    return timers();
}

} // namespace testsupport
