// Arithmetic on rectangles in pixels, as the layout places things: values in, values out.
#pragma once

#include <algorithm>

#include "epoint.h"

namespace boxhost {

// The rectangle between the edges; empty (not negative) where they cross.
inline eRect edges(int left, int top, int right, int bottom)
{
    return eRect(ePoint{left, top},
                 eSize{std::max(right, left) - left, std::max(bottom, top) - top});
}

// What a and b both cover.
inline eRect intersect(const eRect &a, const eRect &b)
{
    return edges(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                 std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
}

inline bool contains(const eRect &r, ePoint p)
{
    return p.x >= r.left() && p.x < r.right() && p.y >= r.top() && p.y < r.bottom();
}

// r shrunk by dx on the left and right and dy at the top and bottom.
inline eRect inset(const eRect &r, int dx, int dy)
{
    return edges(r.left() + dx, r.top() + dy, r.right() - dx, r.bottom() - dy);
}

// r shifted by (dx, dy).
inline eRect moved(const eRect &r, int dx, int dy)
{
    return edges(r.left() + dx, r.top() + dy, r.right() + dx, r.bottom() + dy);
}

// Where something extent long starts when centred in room from start.
inline int centre(int start, int room, int extent)
{
    return start + (room - extent) / 2;
}

} // namespace boxhost
