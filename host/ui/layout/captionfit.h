#pragma once

#include <string>
#include <vector>

#include "epoint.h"
#include "screenitem.h"
#include "textmetrics.h"

namespace boxhost {

// Fits one line of display text into area and centres the result vertically. Tries these in order:
// normal, condensed, small, small and condensed, two small lines, cut with "…". Terminal cells have
// only one size, so there a long caption is always cut.
std::vector<TextLine> fitCaption(const TextMetrics &metrics, TextRole role, const eRect &area,
                                 const std::string &text, bool centred);

} // namespace boxhost
