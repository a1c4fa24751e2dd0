// Fitting a caption (a title, a button's or a check box's text, a help line) to its widget before
// it is cut: first as it is, then with its letters closer, then smaller, then smaller and closer,
// then on two lines of the smaller size where the widget is tall enough; only what fits none of
// these is cut with "…". A measure that cannot set text closer or smaller (cells) cuts at once.
#pragma once

#include <string>
#include <vector>

#include "epoint.h"
#include "screenitem.h"
#include "textmetrics.h"

namespace boxhost {

// The lines of text (one line of display text) in area, measured with metrics in role: each
// set at area's left or centred in it, the one or two of them centred in its height.
std::vector<textLine> fitCaption(const textMetrics &metrics, textRole role, const eRect &area,
                                 const std::string &text, bool centred);

} // namespace boxhost
