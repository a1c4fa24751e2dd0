/*
 * Colours for painting the box screen, kept as compile-time constants of red, green and blue
 * between 0 and 1, the range cairo takes. rgb() builds them from 0xRRGGBB literals, and
 * keyColour() picks the colour for a remote control key from its name.
 */
#pragma once

#include <string>

#include "keys.h"

namespace boxhost {
namespace palette {

struct Colour {
    double r, g, b;
};

// Each byte is divided by 255, so 0x3d679f gives r = 61 / 255, about 0.24. Bits above the lowest
// 24 are ignored.
constexpr Colour rgb(unsigned value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

constexpr Colour screenTop = rgb(0x1c2636);
constexpr Colour screenBottom = rgb(0x080b11);
constexpr Colour windowEdge = rgb(0x31507f);
constexpr Colour titleTop = rgb(0x3d679f);
constexpr Colour titleBottom = rgb(0x264471);
constexpr Colour titleText = rgb(0xffffff);
constexpr Colour clientFill = rgb(0x15233a);
constexpr Colour bodyText = rgb(0xe4eaf4);
constexpr Colour buttonFill = rgb(0x2b4165);
constexpr Colour buttonEdge = rgb(0x4d6a99);
constexpr Colour focusFill = rgb(0xf2b134);
constexpr Colour focusEdge = rgb(0xffd27a);
constexpr Colour focusText = rgb(0x1b1f27);
constexpr Colour boxFill = rgb(0x0e1829);
constexpr Colour boxEdge = rgb(0x9fb0cc);
constexpr Colour checkedFill = rgb(0x35b04f);
constexpr Colour checkedEdge = rgb(0x6fd487);
constexpr Colour tick = rgb(0xffffff);
constexpr Colour barFill = rgb(0x0e192b);
constexpr Colour helpText = rgb(0xa9b6cb);

// A name that maps to none of the four colour keys gets the neutral grey, so callers need no check
// of their own.
inline Colour keyColour(const std::string &name)
{
    switch (keyFromName(name)) {
    case rcRed:
        return rgb(0xe0433a);
    case rcGreen:
        return rgb(0x35b04f);
    case rcYellow:
        return rgb(0xf0c419);
    case rcBlue:
        return rgb(0x3478e0);
    default:
        return rgb(0x8a94a6);
    }
}

} // namespace palette
} // namespace boxhost
