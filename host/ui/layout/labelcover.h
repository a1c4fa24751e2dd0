// What of a label the viewer can read: the widgets drawn after it (its younger siblings) may lie
// over its lower part, as the connect window's buttons lie over the foot of its status text. A
// label lays its lines out above them, so that its newest line is never half hidden.
#pragma once

#include "epoint.h"

class eWidget;

namespace boxhost {

// The bottom of the part of labelRect (label's rectangle in screen pixels) that no shown younger
// sibling of label covers from below: the highest top of those that overlap it and reach down
// to its bottom edge or past it without covering it whole; labelRect's own bottom when none does.
int uncoveredBottom(const eWidget &label, const eRect &labelRect);

} // namespace boxhost
