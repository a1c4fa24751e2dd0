/*
 * Rectangle arithmetic on edges, with rectFromEdges() as the one place that keeps sizes from going
 * negative.
 */
#pragma once

#include <algorithm>

#include "epoint.h"

namespace boxhost {

// The result is empty, not negative, when the edges cross.
inline eRect rectFromEdges(int left, int top, int right, int bottom)
{
    return eRect(ePoint{left, top},
                 eSize{std::max(right, left) - left, std::max(bottom, top) - top});
}

inline eRect intersect(const eRect &a, const eRect &b)
{
    return rectFromEdges(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                         std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
}

inline bool contains(const eRect &r, ePoint p)
{
    // The right and bottom edges lie outside, so a point on a shared edge belongs to one neighbour
    // only.
    return p.x >= r.left() && p.x < r.right() && p.y >= r.top() && p.y < r.bottom();
}

inline eRect inset(const eRect &r, int dx, int dy)
{
    // Insetting a width of 10 by 8 gives width 0.
    return rectFromEdges(r.left() + dx, r.top() + dy, r.right() - dx, r.bottom() - dy);
}

inline eRect moved(const eRect &r, int dx, int dy)
{
    return rectFromEdges(r.left() + dx, r.top() + dy, r.right() + dx, r.bottom() + dy);
}

inline int centredStart(int start, int room, int extent)
{
    // The result lies before start if extent exceeds room.
    return start + (room - extent) / 2;
}

} // namespace boxhost
