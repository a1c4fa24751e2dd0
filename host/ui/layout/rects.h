/*
 * Rectangle arithmetic for the layout. Most results are built by rectFromEdges(), which turns
 * crossed edges into a zero size, so callers can chain operations and test isEmpty() once at the
 * end.
 */
#pragma once

#include <algorithm>

#include "epoint.h"

namespace boxhost {

inline bool isEmpty(const eRect &r)
{
    return r.width() <= 0 || r.height() <= 0;
}

// The result is empty, not negative, when the edges cross.
inline eRect rectFromEdges(int left, int top, int right, int bottom)
{
    return eRect(ePoint{left, top},
                 eSize{std::max(right, left) - left, std::max(bottom, top) - top});
}

// Rectangles that do not meet give an empty result: spans 0 to 10 and 20 to 30 give width 0 at 20.
inline eRect intersect(const eRect &a, const eRect &b)
{
    return rectFromEdges(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                         std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
}

// Returns the bounding rectangle. An empty operand is ignored.
inline eRect unite(const eRect &a, const eRect &b)
{
    // Without these tests an empty rectangle at the origin would stretch the result to it.
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return rectFromEdges(std::min(a.left(), b.left()), std::min(a.top(), b.top()),
                         std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

// The right and bottom edges are outside, so a point on the border of two adjacent rectangles
// belongs to one of them.
inline bool contains(const eRect &r, ePoint p)
{
    return p.x >= r.left() && p.x < r.right() && p.y >= r.top() && p.y < r.bottom();
}

// An inset larger than half the size gives an empty rectangle.
inline eRect inset(const eRect &r, int dx, int dy)
{
    return rectFromEdges(r.left() + dx, r.top() + dy, r.right() - dx, r.bottom() - dy);
}

inline eRect moved(const eRect &r, int dx, int dy)
{
    return rectFromEdges(r.left() + dx, r.top() + dy, r.right() + dx, r.bottom() + dy);
}

// An extent larger than the room starts before start: room 10 and extent 14 give start - 2.
inline int centredStart(int start, int room, int extent)
{
    return start + (room - extent) / 2;
}

} // namespace boxhost
