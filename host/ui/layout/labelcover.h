#pragma once

#include "epoint.h"

class eWidget;

namespace boxhost {

// Returns the y at which a later sibling starts to cover the label's lower part, or else the
// label's bottom. The connect window's buttons overlap its label, and must not hide the newest
// line. labelRect and the result are in screen pixels.
int uncoveredBottom(const eWidget &label, const eRect &labelRect);

} // namespace boxhost
