/*
 * Multiplies test waits by a single factor, taken from the environment or else built in.
 */
#include "waitscale.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testsupport {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double builtInScale = 4;
#else
constexpr double builtInScale = 2;
#endif

double scaleFromEnvironment()
{
    const char *text = std::getenv("GPRSLINK_TEST_WAIT_SCALE");
    if (!text || !*text)
        return builtInScale;
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    // "2.5x" stops at the x and is refused; NaN fails both comparisons.
    if (*end == '\0' && value >= 1 && value <= 1000)
        return value;
    std::fprintf(stderr, "GPRSLINK_TEST_WAIT_SCALE=%s is no factor from 1 to 1000; using %g\n",
                 text, builtInScale);
    return builtInScale;
}

} // namespace

double waitScale()
{
    // Read once, so changing the variable later in the process has no effect.
    static const double scale = scaleFromEnvironment();
    return scale;
}

int scaledMs(int ms)
{
    return static_cast<int>(ms * waitScale());
}

double scaledSeconds(double seconds)
{
    return seconds * waitScale();
}

std::string timeoutArgument(double seconds)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point: 2.5 seconds at factor 3 gives "7.5", never
    // "7,5".
    text.imbue(std::locale::classic());
    text << scaledSeconds(seconds);
    return text.str();
}

} // namespace testsupport
