// Reading a picture as a person would look at it: the colour at a point, and whether a region
// is all one colour or differs between two pictures.
#pragma once

#include <cairomm/surface.h>

#include <cstdint>
#include <cstring>

#include "epoint.h"

namespace painttest {

// The colour at (x, y) as 0xRRGGBB.
inline std::uint32_t pixel(const Cairo::RefPtr<Cairo::ImageSurface> &image, int x, int y)
{
    const unsigned char *row =
        image->get_data() + static_cast<std::ptrdiff_t>(y) * image->get_stride();
    std::uint32_t value = 0;
    std::memcpy(&value, row + 4 * x, 4);
    return value & 0xFFFFFF;
}

// How many pixels of region have a colour other than colour.
inline int pixelsOtherThan(const Cairo::RefPtr<Cairo::ImageSurface> &image, const eRect &region,
                           std::uint32_t colour)
{
    int count = 0;
    for (int y = region.top(); y < region.bottom(); ++y)
        for (int x = region.left(); x < region.right(); ++x)
            count += pixel(image, x, y) != colour;
    return count;
}

// How many pixels of region differ between a and b.
inline int pixelsDiffering(const Cairo::RefPtr<Cairo::ImageSurface> &a,
                           const Cairo::RefPtr<Cairo::ImageSurface> &b, const eRect &region)
{
    int count = 0;
    for (int y = region.top(); y < region.bottom(); ++y)
        for (int x = region.left(); x < region.right(); ++x)
            count += pixel(a, x, y) != pixel(b, x, y);
    return count;
}

// The brightness of 0xRRGGBB from 0 to 255.
inline int brightness(std::uint32_t colour)
{
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
}

} // namespace painttest
