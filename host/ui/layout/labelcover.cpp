/*
 * Finds where a label stops being visible. Siblings after the label in the parent's list count as
 * drawn over it, and of those that hide its bottom edge the highest top wins.
 */
#include "labelcover.h"

#include <algorithm>

#include "ewidget.h"

namespace boxhost {

int uncoveredBottom(const eWidget &label, const eRect &labelRect)
{
    const eWidget *parent = label.getParent();
    if (!parent)
        return labelRect.bottom();
    // Siblings share a client area, so their offset from the label gives their screen position.
    const ePoint labelPosition = label.getPosition();
    int bottom = labelRect.bottom();
    bool drawnLater = false;
    for (const eWidget *sibling : parent->getChildren()) {
        if (sibling == &label) {
            drawnLater = true;
            continue;
        }
        if (!drawnLater || !sibling->isShown())
            continue;
        const ePoint position = sibling->getPosition();
        const eSize size = sibling->getSize();
        const int left = labelRect.left() + position.x - labelPosition.x;
        const int top = labelRect.top() + position.y - labelPosition.y;
        const bool overlapsHorizontally =
            left < labelRect.right() && left + size.width > labelRect.left();
        // For a label from y 100 to 200, a sibling from 170 to 210 lowers the result to 170. One
        // that ends at 190 leaves text visible below it, and one that starts at or above 100 is
        // ignored.
        const bool coversBottom = top > labelRect.top() && top < labelRect.bottom() &&
                                  top + size.height >= labelRect.bottom();
        if (overlapsHorizontally && coversBottom && size.width > 0 && size.height > 0)
            bottom = std::min(bottom, top);
    }
    return bottom;
}

} // namespace boxhost
