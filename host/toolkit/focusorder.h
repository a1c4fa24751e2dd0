// The order in which widgets take the focus: focus takers below a root, in creation order,
// that are visible. Shared by eWidget (show, hide, exec) and eWindow (the arrow keys).
#pragma once

class eWidget;

namespace boxhost {

// The first visible focus taker below root, or nullptr.
eWidget *firstFocusCandidate(eWidget *root);
// The visible focus taker that follows from (or precedes it, with step -1), wrapping around;
// from itself need not be a candidate. nullptr when there is none.
eWidget *nextFocusCandidate(eWidget *root, eWidget *from, int step);

} // namespace boxhost
