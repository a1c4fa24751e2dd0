// The plot of the flood figures: time against size for boxhost and its baseline, both axes
// logarithmic, drawn with cairo in the picture font and written as PNG. Owns nothing past the call.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct floodPoint {
    double mib;        // the size of the flood
    double oursMs;     // boxhost, start to exit
    double baselineMs; // the baseline
};

// Writes the plot of points (at least two, sizes ascending) to path; throws std::runtime_error
// when it cannot be written.
void plotFlood(const std::vector<floodPoint> &points, const std::string &oursName,
               const std::string &baselineName, const std::string &path);

} // namespace bench
