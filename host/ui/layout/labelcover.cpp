#include "labelcover.h"

#include <algorithm>

#include "ewidget.h"

namespace boxhost {

int uncoveredBottom(const eWidget &label, const eRect &labelRect)
{
    const eWidget *parent = label.getParent();
    if (!parent)
        return labelRect.bottom();
    // The siblings lie in the same client area: their screen rectangles are the label's moved by
    // the difference of their positions.
    const ePoint at = label.getPosition();
    int bottom = labelRect.bottom();
    bool younger = false;
    for (const eWidget *sibling : parent->getChildren()) {
        if (sibling == &label) {
            younger = true;
            continue;
        }
        if (!younger || !sibling->isShown())
            continue;
        const ePoint p = sibling->getPosition();
        const eSize s = sibling->getSize();
        const int left = labelRect.left() + p.x - at.x, top = labelRect.top() + p.y - at.y;
        const bool across = left < labelRect.right() && left + s.width > labelRect.left();
        const bool fromBelow = top > labelRect.top() && top < labelRect.bottom() &&
                               top + s.height >= labelRect.bottom();
        if (across && fromBelow && s.width > 0 && s.height > 0)
            bottom = std::min(bottom, top);
    }
    return bottom;
}

} // namespace boxhost
